/*
 * Holds the forms of a program and runs its deferred work, with or without an installed event
 * loop. A form enters through AdoptForm, which reads its description, makes its name unique,
 * inserts it as an owned component and then calls DoCreate. Post hands work to the loop if there
 * is one and otherwise keeps it in posted_ until ProcessMessages runs it. Releasing a form goes
 * through the same queue, and Notification drops the pointers to forms that are gone.
 */
#include "platform/model/application.h"

#include <algorithm>
#include <utility>

#include "platform/model/forms.h"
#include "platform/model/host.h"
#include "platform/model/properties.h"

namespace zelk {

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  Destroying();
  // The forms go here, while releasing_ and posted_ still exist; the base destructor runs only
  // after these members are gone.
  DestroyComponents();
}

void TApplication::Initialize() {}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  // The description comes first because it can set the name, and InsertComponent throws on a name
  // that is already taken.
  ReadFormDescription(*form);
  // Another form of the same class gets a name of its own, as Form1_1.
  if (!form->Name().empty() && FindComponent(form->Name())) {
    const std::string base = form->Name();
    for (int i = 1;; ++i) {
      const std::string name = base + "_" + std::to_string(i);
      if (!FindComponent(name)) {
        form->SetName(name);
        break;
      }
    }
  }
  auto* raw = static_cast<TForm*>(InsertComponent(std::move(form)));
  raw->DoCreate();
  if (!mainForm_) mainForm_ = raw;
}

void TApplication::Run() {
  if (terminated_) return;
  if (mainForm_ && showMainForm_) {
    try {
      mainForm_->Show();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  if (loop_) {
    if (!terminated_) loop_->Run();
    return;
  }
  ProcessMessages();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (loop_) loop_->Quit();
}

void TApplication::ProcessMessages() {
  if (loop_) {
    loop_->ProcessEvents();
    return;
  }
  RunPosted();
  Host().ProcessPaints();
}

void TApplication::SetEventLoop(TEventLoop* loop) {
  // Work posted before a loop was installed is not lost.
  std::vector<std::function<void()>> pending;
  pending.swap(posted_);
  loop_ = loop;
  for (auto& work : pending) Post(std::move(work));
}

void TApplication::Post(std::function<void()> work) {
  if (!work) return;
  if (loop_) loop_->Post(std::move(work));
  else posted_.push_back(std::move(work));
}

void TApplication::RunPosted() {
  // Work may post more work; that runs in the next round.
  std::vector<std::function<void()>> batch;
  batch.swap(posted_);
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
}

void TApplication::ReleaseForm(TForm* form) {
  if (!form || form->Owner() != this) return;
  if (std::find(releasing_.begin(), releasing_.end(), form) != releasing_.end()) return;
  // A form destroyed meanwhile leaves the list through Notification.
  releasing_.push_back(form);
  // The work captures no form pointer but takes forms from releasing_, where Notification can
  // still strike one out. With two forms released, the first run destroys both and the second
  // finds the list empty.
  Post([this] {
    while (!releasing_.empty()) {
      TComponent* form = releasing_.back();
      releasing_.pop_back();
      DestroyComponent(form);
    }
  });
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    Fire(OnException, this, E);
    return;
  }
  MessageDlg(E.what(), mtError, {mbOK});
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == mainForm_) mainForm_ = nullptr;
  releasing_.erase(std::remove(releasing_.begin(), releasing_.end(), AComponent), releasing_.end());
}

const TClassInfo& TApplication::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TApplication, TComponent>("TApplication").Build();
  return info;
}

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace zelk
