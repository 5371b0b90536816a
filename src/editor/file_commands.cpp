#include "editor/file_commands.h"

#include <algorithm>
#include <cctype>

#include "editor/analysis.h"
#include "editor/editor_state.h"
#include "editor/lifecycle.h"
#include "editor/log.h"
#include "editor/text_view.h"
#include "editor/window_ids.h"
#include "primitives/shown_offsets.h"
#include "primitives/textfile.h"

namespace {

using namespace MainWindow;

const Text kOpenFailed = "打开文件失败！";
const Text kSaveFailed = "保存文件失败";
const Text kSaveDamaged =
    "保存文件失败:写入中途出错,且未能写回文件原有的内容,文件可能已经损坏!文档的修改仍然保留,请将它另存为其他文件。";
const Text kTooLarge = "文件过大,超出了Varnel能打开的大小(全部文本约2GB)。";
// Beyond this a file's lines could not all be kept anyway.
constexpr std::int64_t kMostReserved = std::int64_t{1} << 32;

// The most bytes a document may take as text, every line with its CR LF:
// the text view holds it whole, and positions in it are ints.
std::int64_t mostDocumentBytes = INT_MAX;

// A file's lines, read whole before any view is touched, so that a file
// that cannot be read leaves the open document as it was.
struct ReadFile {
  bool ok = false;
  bool cutShort = false;  // reading stopped at a NUL or 0x1A byte
  bool tooLarge = false;  // more than a document can hold
  DocumentEncoding encoding;
  TextColumn lines;
};

ReadFile ReadWholeFile(const Text& path) {
  ReadFile file;
  // Reading needs read access only: a read-only file opens with its content.
  const FileHandle handle = OpenTextFile(path, kReadOnly);
  if (handle == 0) return file;
  // Read once to tell the encoding, then line by line in it.
  file.encoding.encoding = DetectFileEncoding(handle);
  if (HowReadingStops(handle).readFailed) {
    CloseTextFile(handle);
    return file;
  }
  ReadAs(handle, file.encoding.encoding);
  // The lines and their line ends take the file's bytes, and a little more
  // where lines end in a line feed alone: one buffer, mostly never moved as
  // it grows. What a file that grows meanwhile adds is still read.
  const std::int64_t size = TextFileSize(handle);
  if (size > 0 && size <= kMostReserved) {
    file.lines.ReserveBytes(static_cast<std::size_t>(std::min(size + size / 8, mostDocumentBytes)));
  }
  Text line;
  std::int64_t documentBytes = 0;
  while (!AtEndOfFile(handle)) {
    ReadLine(handle, &line);
    documentBytes += static_cast<std::int64_t>(line.size()) + 2;
    if (documentBytes > mostDocumentBytes) {
      // Refused before anything would have to give way: nothing is cut.
      CloseTextFile(handle);
      file.tooLarge = true;
      file.lines.Clear();
      return file;
    }
    // "\r\n" after each line, as the views join them: their joins then
    // copy runs of unchanged lines at once.
    file.lines.AppendFollowedBy(line, "\r\n");
  }
  const ReadingStop stop = HowReadingStops(handle);
  file.encoding.oddLastByte = OddLastByte(handle);
  CloseTextFile(handle);
  file.ok = !stop.readFailed;
  file.cutShort = stop.endMarkOffset >= 0;
  return file;
}

void ClearViews() {
  树型框1.ClearTree();
  编辑框1.SetContent(Text());
  超级列表框1.DeleteAllRows();
  Editor().rowsAheadOfTextView = false;
}

// The document's encoding from now on: the views read its bytes in its
// character set, the status bar names it, and the text last searched for
// becomes the same characters in it (or nothing, where it has none).
void UseEncoding(const DocumentEncoding& encoding, bool readInPart) {
  EditorState& state = Editor();
  const Charset was = state.encoding.charset();
  state.encoding = encoding;
  state.readInPart = readInPart;
  const Charset charset = encoding.charset();
  树型框1.SetCharset(charset);
  超级列表框1.SetCharset(charset);
  编辑框1.SetCharset(charset);
  if (was != charset) {
    Text searched;
    const ShownCharset& to = ShownCharsetOf(charset);
    if (!to.ToBytes(ShownText(state.searchText, ShownCharsetOf(was)), &searched)) searched.clear();
    state.searchText = std::move(searched);
  }
  SetStatusText(2, EncodingName(encoding.encoding));
}

// Paths name the same file: on Windows ASCII letters match whatever their
// case. A GBK character's two bytes are compared as they are (its trail
// byte may look like a letter).
bool SamePath(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80) {
      if (x != y || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
      ++i;
    } else if (std::tolower(x) != std::tolower(y)) {
      return false;
    }
  }
  return true;
}

void EnableDocumentCommands() {
  for (const MenuItem& item : {用记事本打开, 保存, 另存为, 查找, 提取所有, 提取钩选项, 提取目录树}) {
    item.SetDisabled(false);
  }
  for (int position : {3, 5, 6, 7, 9}) 工具条1.SetButtonEnabled(position, true);
}

}  // namespace

bool AskToSaveChanges() {
  EditorState& state = Editor();
  // A line being typed counts: the edit ends as Enter would end it (the
  // row and `modified` change, the log has its entry) before the question
  // is decided, so that nothing typed is thrown away without asking; a
  // text the document cannot hold keeps the edit open and the question
  // waits.
  if (!超级列表框1.FinishLabelEdit()) return false;
  if (state.modified != 1) return true;
  const int answer =
      ShowMessage("文件" + state.filePath + "\r\n已被修改,是否保存更改?", kMbYesNoCancel, "询问");
  if (answer == kIdYes) return SaveDocument(Text());
  return answer == kIdNo;
}

void NewDocument() {
  // The question sees what was typed: it ends an open edit first.
  if (!AskToSaveChanges()) return;
  EditorState& state = Editor();
  state.loadedLines.Clear();
  window.SetCaption(kTitleAfterNew);
  state.filePath = kUntitled;
  ClearViews();
  UseEncoding(DocumentEncoding{}, false);
  AppendLog(":新建文本-无标题\r\n");
  SetStatusText(1, "新建文件");
  state.modified = 0;
  ApplyIdleCommandState();
}

void OpenDocument() {
  if (!AskToSaveChanges()) return;
  通用对话框1.SetDialogType(0);
  通用对话框1.SetTitle("打开文件");
  通用对话框1.SetInitialFolder(CurrentDirectory());
  if (!通用对话框1.ShowDialog()) {
    ShowMessage(kOpenFailed, kMbIconInformation, kFailureTitle);
    return;
  }
  const Text path = 通用对话框1.FileName();
  ReadFile file = ReadWholeFile(path);
  if (file.tooLarge) {
    ShowMessage(kTooLarge, kMbIconInformation, kFailureTitle);
  }
  if (!file.ok) {
    // Gone since the dialog, locked, unreadable part-way, or a name the
    // platform cannot represent: the open document stays as it was.
    ShowMessage(kOpenFailed, kMbIconInformation, kFailureTitle);
    return;
  }
  EditorState& state = Editor();
  state.filePath = path;
  ClearViews();
  UseEncoding(file.encoding, file.cutShort);
  window.SetCaption(kTitleAfterOpen + state.filePath);
  state.modified = 0;
  state.loadedLines.Clear();
  AnalyseLines(std::move(file.lines));
  AppendLog(":打开文本" + state.filePath + "\r\n");
  EnableDocumentCommands();
  SetStatusText(1, "打开文件");
  if (file.cutShort) {
    ShowMessage("文件中含有结束符(NUL或0x1A),只载入了其前面的内容,保存将丢失其后的内容!", kMbIconExclamation,
                "警告");
  }
}

bool SaveDocument(const Text& target) {
  EditorState& state = Editor();
  Text path = target.empty() ? state.filePath : target;
  if (path == kUntitled) {
    通用对话框1.SetTitle("保存");
    通用对话框1.SetDialogType(1);
    通用对话框1.SetFileName(kUntitled);
    if (!通用对话框1.ShowDialog()) return false;
    path = 通用对话框1.FileName();
  }
  // A file read only up to a NUL or 0x1A byte loses what followed when
  // the document is saved over it: not without the user's word.
  if (state.readInPart && SamePath(path, state.filePath) &&
      ShowMessage("文件" + path + "\r\n只载入了结束符(NUL或0x1A)前面的内容,保存将丢失其后的内容。是否仍要保存?",
                  kMbYesNo | kMbIconQuestion | kMbDefaultButton2, "询问") != kIdYes) {
    return false;
  }
  // Save writes the text view; when the rows changed since it was last
  // built, it first catches up with them, as a click on the list would,
  // so that no typed, inserted or deleted line is silently left out.
  if (state.rowsAheadOfTextView) CatchUpTextView();
  // The file on disk is replaced in one step, or left exactly as it was;
  // only a write in place that failed and could not be undone leaves it
  // otherwise, and the user must hear that it may be damaged. The text
  // goes back in the document's encoding, with its mark.
  const DocumentEncoding& encoding = state.encoding;
  const Replaced written =
      encoding.encoding == Encoding::Gbk || encoding.encoding == Encoding::Utf8
          ? ReplaceFileContent(path, 编辑框1.Content())
          : ReplaceFileContent(path, FileBytesOf(编辑框1.Content(), encoding.encoding, encoding.oddLastByte));
  if (written != Replaced::Written) {
    ShowMessage(written == Replaced::MayBeDamaged ? kSaveDamaged : kSaveFailed, kMbIconInformation, kFailureTitle);
    return false;
  }
  state.filePath = path;
  state.readInPart = false;  // the file holds all of the document now
  window.SetCaption(kTitleAfterSave + state.filePath);
  state.modified = 0;
  AppendLog(":保存文本" + state.filePath + "\r\n");
  SetStatusText(1, "保存文件");
  return true;
}

bool SaveOwnFile() { return SaveDocument(Text()); }

void SaveDocumentAs() {
  通用对话框1.SetTitle("另存为");
  通用对话框1.SetDialogType(1);
  if (!通用对话框1.ShowDialog()) return;
  SaveDocument(通用对话框1.FileName());
}

void OpenInNotepad() { RunProgram("c:\\windows\\notepad.exe " + Editor().filePath); }

void LimitDocumentSizeForTests(std::int64_t bytes) { mostDocumentBytes = bytes > 0 ? bytes : INT_MAX; }
