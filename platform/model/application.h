// The application object: owns the forms, knows the main form and runs the
// message loop.
//
// A host with a real window system (the Qt host) installs an event loop;
// without one, Run shows the main form, paints every window that waits for a
// paint and returns, which is all a headless program or a test needs.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/model/component.h"
#include "platform/model/events.h"

namespace zelk {

class TForm;

// The message loop of a window system.
class TEventLoop {
 public:
  virtual ~TEventLoop() = default;
  // Runs until Quit is called.
  virtual void Run() = 0;
  virtual void Quit() = 0;
  // Handles the events that are waiting, then returns.
  virtual void ProcessEvents() = 0;
  // Runs work once the current event has been handled.
  virtual void Post(std::function<void()> work) = 0;
};

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  ZELK_DECLARE_CLASS(TApplication)
  explicit TApplication(TComponent* AOwner = nullptr);
  ~TApplication() override;

  void Initialize();

  // Builds a form of class T owned by the application, reads the form
  // description registered for its class into it and raises its OnCreate.
  // The first form created becomes the main form. Reference points at the
  // form once it is complete; a form whose description cannot be read is
  // destroyed again and the error propagates.
  template <class T>
  void CreateForm(T*& Reference) {
    auto made = std::make_unique<T>(this);
    T* raw = made.get();
    AdoptForm(std::move(made));
    Reference = raw;
  }

  // Shows the main form and runs the message loop until Terminate (with the
  // event loop of the installed host), or paints what waits and returns
  // (without one).
  void Run();
  // Ends the message loop; Run returns as soon as the current event is done.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the events that are waiting (headless: deferred work and paints).
  void ProcessMessages();

  TForm* MainForm() const { return mainForm_; }
  // Whether Run shows the main form.
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool v) { showMainForm_ = v; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }

  // The loop a host installs (not owned); nullptr: no window system.
  TEventLoop* EventLoop() const { return loop_; }
  void SetEventLoop(TEventLoop* loop);

  // Runs work after the current event (headless: at the next ProcessMessages).
  void Post(std::function<void()> work);
  // Destroys an owned form once the current event is done with it.
  void ReleaseForm(TForm* form);

  // An exception escaped an event handler: OnException decides, otherwise
  // its message is shown in a message box. The loop goes on.
  void HandleException(const std::exception& E);
  TExceptionEvent OnException;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void AdoptForm(std::unique_ptr<TForm> form);
  void RunPosted();

  TForm* mainForm_ = nullptr;
  TEventLoop* loop_ = nullptr;
  bool terminated_ = false;
  bool showMainForm_ = true;
  std::string title_;
  std::vector<std::function<void()>> posted_;
  std::vector<TComponent*> releasing_;
};

// The program's one application object.
TApplication& Application();

}  // namespace zelk
