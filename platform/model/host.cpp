/*
 * Keeps one process-wide host pointer and sends message dialogs to that host, or to the headless
 * one when none is installed. The pointer is not owned, so a host must be uninstalled before it
 * dies.
 */
#include "platform/model/host.h"

#include "platform/model/headless_host.h"

namespace zelk {

namespace {
THost*& InstalledHost() {
  static THost* host = nullptr;
  return host;
}
}  // namespace

THost& Host() {
  THost* host = InstalledHost();
  return host ? *host : DefaultHeadlessHost();
}

void SetHost(THost* host) { InstalledHost() = host; }

void UninstallHost(const THost* host) {
  // Compares first, so a dying host does not remove one installed after it.
  if (InstalledHost() == host) InstalledHost() = nullptr;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  static constexpr const char* kCaptions[] = {"Warning", "Error", "Information", "Confirm", ""};
  TMessageBoxRequest request;
  request.Text = text;
  request.Caption = kCaptions[type <= mtCustom ? type : mtCustom];
  request.Type = type;
  request.Buttons = buttons;
  return Host().MessageBox(request);
}

void ShowMessage(const std::string& text) { MessageDlg(text, mtCustom, {mbOK}); }

}  // namespace zelk
