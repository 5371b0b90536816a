// Message boxes and the file dialog, answered from the driver's queue,
// the current directory, started programs and opened addresses.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "primitives/memory/body.h"

using namespace memory_body;

int CommonDlg::DialogType() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->dialogType : 0;
}
void CommonDlg::SetDialogType(int type) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->dialogType = type;
}
Text CommonDlg::Title() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->title : Text();
}
void CommonDlg::SetTitle(const Text& title) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->title = title;
}
Text CommonDlg::FileName() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->fileName : Text();
}
void CommonDlg::SetFileName(const Text& name) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->fileName = name;
}
Text CommonDlg::InitialFolder() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->initialFolder : Text();
}
void CommonDlg::SetInitialFolder(const Text& folder) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->initialFolder = folder;
}
Text CommonDlg::Filter() const {
  ControlState* c = Get(window(), id(), ControlType::CommonDlg);
  return c ? c->filter : Text();
}
void CommonDlg::SetFilter(const Text& filter) const {
  if (ControlState* c = Get(window(), id(), ControlType::CommonDlg)) c->filter = filter;
}

namespace {

void Unexpected(const Text& what) {
  if (TheBody().reportUnexpected) {
    TheBody().reportUnexpected(what);
    return;
  }
  std::fprintf(stderr, "memory body: unexpected %s\n", what.c_str());
  std::abort();
}

// The box of `style` has the button of `answer`.
bool BoxHas(int style, int answer) {
  switch (style & 0xF) {
    case kMbOkCancel: return answer == kIdOk || answer == kIdCancel;
    case kMbYesNoCancel: return answer == kIdYes || answer == kIdNo || answer == kIdCancel;
    case kMbYesNo: return answer == kIdYes || answer == kIdNo;
    default: return answer == kIdOk;
  }
}

// The answer a box gets that nobody expected: the most harmless button.
int HarmlessAnswer(int style) {
  switch (style & 0xF) {
    case kMbOkCancel:
    case kMbYesNoCancel: return kIdCancel;
    case kMbYesNo: return kIdNo;
    default: return kIdOk;
  }
}

}  // namespace

namespace {

// What the real dialog could hand over as GBK: every byte of 0x80 or above
// leads a pair whose trail lies in 0x40..0xFE (not 0x7F). The stand-in's
// answers are bytes; a path that breaks this stands for one with a
// character GBK has no code for.
bool HoldsOnlyGbk(const Text& path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto lead = static_cast<unsigned char>(path[i]);
    if (lead < 0x80) continue;
    if (lead == 0x80 || lead == 0xFF || i + 1 >= path.size()) return false;
    const auto trail = static_cast<unsigned char>(path[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

// The folder a chosen file lies in, as the real dialog leaves the current
// directory: a drive's root keeps its backslash ("C:\"), as does "/".
Text FolderOf(const Text& path) {
  const int slash = std::max(FindTextBackward(path, "\\"), FindTextBackward(path, "/"));
  if (slash < 1) return Text();
  Text folder = path.substr(0, static_cast<std::size_t>(slash) - 1);
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) folder += path[static_cast<std::size_t>(slash) - 1];
  return folder;
}

}  // namespace

bool CommonDlg::ShowDialog() const {
  Body& body = TheBody();
  FocusLeavesEdits();
  while (true) {
    ControlState* c = Get(window(), id(), ControlType::CommonDlg);
    if (!c) return false;
    driver::ShownDialog shown{c->dialogType, c->title, c->fileName, c->initialFolder, c->filter, false};
    if (body.dialogAnswers.empty()) {
      shown.unexpected = true;
      body.shownDialogs.push_back(shown);
      Unexpected("file dialog \"" + c->title + "\"");
      FocusComesBack();
      return false;
    }
    body.shownDialogs.push_back(shown);
    const auto [confirmed, path] = body.dialogAnswers.front();
    body.dialogAnswers.pop_front();
    FocusComesBack();
    if (!confirmed) return false;
    if (!HoldsOnlyGbk(path)) {
      // Never approximated: another name could open or overwrite another
      // file. The user chooses again.
      ShowMessage(kPathNotGbkMessage, kMbIconInformation, kFailureTitle);
      continue;
    }
    c = Get(window(), id(), ControlType::CommonDlg);
    if (!c) return false;
    c->fileName = path;
    // Choosing a file makes its folder the current directory, as the real
    // dialog does.
    if (const Text folder = FolderOf(path); !folder.empty()) body.currentDirectory = folder;
    return true;
  }
}

Text CurrentDirectory() {
  Body& body = TheBody();
  if (body.currentDirectory.empty()) {
    std::error_code error;
    body.currentDirectory = std::filesystem::current_path(error).string();
  }
  return TextLength(body.currentDirectory) > 260 ? Text() : body.currentDirectory;
}

// ---- messages, processes, windows ----

int ShowMessage(const Text& text, int style, const Text& title) {
  FocusLeavesEdits();
  Body& body = TheBody();
  driver::ShownMessage shown{text, style, title.empty() ? kDefaultMessageTitle : title, false};
  if (body.messageAnswers.empty()) {
    shown.unexpected = true;
    body.shownMessages.push_back(shown);
    Unexpected("message box \"" + text + "\"");
    FocusComesBack();
    return HarmlessAnswer(style);
  }
  body.shownMessages.push_back(shown);
  int answer = body.messageAnswers.front();
  body.messageAnswers.pop_front();
  // A button the box does not have cannot be pressed (Cancel, as the
  // close box, always can): the harmless one is, as on the real box.
  if (answer != kIdCancel && !BoxHas(style, answer)) answer = HarmlessAnswer(style);
  FocusComesBack();
  return answer;
}

bool RunProgram(const Text& commandLine, bool, int) {
  TheBody().startedPrograms.push_back(commandLine);
  return true;
}

bool OpenWebAddress(const Text& address) {
  TheBody().openedAddresses.push_back(address);
  return true;
}
