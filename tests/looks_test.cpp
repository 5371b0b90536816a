// How the real controls look: the images with their soft edges, the icons'
// sizes and colours, and the forms' fonts and styles. Win32 only: the
// memory body draws nothing, so it has none of this to show.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "editor/window_ids.h"
#include "forms/forms.h"
#include "forms/resource_ids.h"
#include "main_window_fixture.h"
#include "primitives/driver.h"
#include "primitives/encoding.h"
#include "primitives/shown_offsets.h"

namespace {

struct Search {
  int id;
  const wchar_t* windowClass;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (GetDlgCtrlID(child) == search->id && lstrcmpiW(name, search->windowClass) == 0) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK MatchInWindow(HWND window, LPARAM param) {
  EnumChildWindows(window, &MatchChild, param);
  return reinterpret_cast<Search*>(param)->found == nullptr;
}

// The control of this thread's windows with that id and window class.
HWND ControlHandle(int id, const wchar_t* windowClass) {
  Search search{id, windowClass, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &MatchInWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The icon's pixels as 32-bit BGRA, and its size.
std::vector<RGBQUAD> IconPixels(HICON icon, SIZE* size) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  std::vector<RGBQUAD> pixels;
  BITMAP bitmap{};
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
    *size = {bitmap.bmWidth, bitmap.bmHeight};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    pixels.resize(static_cast<std::size_t>(bitmap.bmWidth) * static_cast<std::size_t>(bitmap.bmHeight));
    HDC dc = GetDC(nullptr);
    if (!GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format, DIB_RGB_COLORS)) {
      pixels.clear();
    }
    ReleaseDC(nullptr, dc);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return pixels;
}

// Pixels neither wholly transparent nor wholly opaque: the soft edges.
int SoftPixels(const std::vector<RGBQUAD>& pixels) {
  int soft = 0;
  for (const RGBQUAD& p : pixels) soft += p.rgbReserved > 0 && p.rgbReserved < 255;
  return soft;
}

// What the images, fonts and icons measure at a scale: the strips drawn
// for 100 % and 150 %, a toolbar button (the image and the padding of
// 7 x 6 around it, scaled), the forms' own fonts, the icons Windows asks
// a window for.
struct LooksAt {
  int dpi;
  SIZE toolbarImage;
  int listImage;  // the list's and the tree's, square
  SIZE statusImage;
  SIZE toolbarButton;
  int toolbarFont;  // 宋体 9 point: height -12 at 96 DPI
  int aboutFont;    // 华文新魏: height -19 at 96 DPI
  int bigIcon;
  int smallIcon;
  int picture;     // the about window's logo
  SIZE pictureBox;
};

const LooksAt kLooks[] = {
    {96, {16, 15}, 16, {16, 15}, {23, 21}, -12, -19, 32, 16, 48, {48, 44}},
    {144, {24, 23}, 24, {24, 23}, {35, 32}, -18, -29, 48, 24, 72, {72, 66}},
};

const LooksAt& LooksAtDpi(int dpi) {
  for (const LooksAt& l : kLooks) {
    if (l.dpi == dpi) return l;
  }
  ADD_FAILURE() << "no looks at " << dpi << " DPI";
  return kLooks[0];
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

void ExpectImagesAt(const LooksAt& at) {
  struct Case {
    const char* control;
    HIMAGELIST list;
    int count;
    SIZE size;
  };
  const HWND toolbar = ControlHandle(MainWindow::k工具条1, TOOLBARCLASSNAMEW);
  const HWND list = ControlHandle(MainWindow::k超级列表框1, WC_LISTVIEWW);
  const HWND tree = ControlHandle(MainWindow::k树型框1, WC_TREEVIEWW);
  ASSERT_TRUE(toolbar && list && tree);
  const Case cases[] = {
      {"toolbar", reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0)), 39, at.toolbarImage},
      {"list", reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)), 10,
       {at.listImage, at.listImage}},
      {"tree", reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), 2,
       {at.listImage, at.listImage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_NE(c.list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(c.list), c.count);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(c.list, &width, &height);
    EXPECT_EQ(width, c.size.cx);
    EXPECT_EQ(height, c.size.cy);
    // The images keep their soft edges (a few are drawn with hard ones);
    // a list that lost the alpha, or a strip without it, has none.
    int soft = 0;
    for (int i = 0; i < c.count; ++i) {
      const HICON icon = ImageList_GetIcon(c.list, i, ILD_NORMAL);
      SIZE size{};
      soft += SoftPixels(IconPixels(icon, &size));
      if (icon) DestroyIcon(icon);
    }
    EXPECT_GT(soft, 0);
  }
  const LRESULT button = SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0);
  EXPECT_EQ(LOWORD(button), at.toolbarButton.cx) << "toolbar button";
  EXPECT_EQ(HIWORD(button), at.toolbarButton.cy) << "toolbar button";
  // The status bar shows its images as icons made from its list.
  const HWND status = ControlHandle(MainWindow::k状态条1, STATUSCLASSNAMEW);
  ASSERT_NE(status, nullptr);
  int soft = 0;
  for (int part = 0; part < 2; ++part) {
    SIZE size{};
    const auto icon = reinterpret_cast<HICON>(SendMessageW(status, SB_GETICON, static_cast<WPARAM>(part), 0));
    soft += SoftPixels(IconPixels(icon, &size));
    EXPECT_EQ(size.cx, at.statusImage.cx) << "status part " << part;
    EXPECT_EQ(size.cy, at.statusImage.cy) << "status part " << part;
  }
  EXPECT_GT(soft, 0) << "status bar";
}

// The fonts of the form's own at the scale, and the program's font as the
// system gives the message font at that scale.
void ExpectFontsAt(const LooksAt& at) {
  const HWND toolbar = ControlHandle(MainWindow::k工具条1, TOOLBARCLASSNAMEW);
  const HWND list = ControlHandle(MainWindow::k超级列表框1, WC_LISTVIEWW);
  ASSERT_TRUE(toolbar && list);
  EXPECT_EQ(FontOf(toolbar).lfHeight, at.toolbarFont) << "toolbar";
  using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi");
  if (!found) return;  // Windows before 10: one scale, the system's
  ForDpi forDpi = nullptr;
  std::memcpy(&forDpi, &found, sizeof forDpi);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(at.dpi)));
  EXPECT_EQ(FontOf(list).lfHeight, metrics.lfMessageFont.lfHeight) << "the list: the program's font";
}

SIZE IconSize(HICON icon) {
  SIZE size{};
  IconPixels(icon, &size);
  return size;
}

// The window of one of its controls.
void ExpectWindowIconsAt(int control, const wchar_t* windowClass, const LooksAt& at) {
  const HWND hwnd = GetAncestor(ControlHandle(control, windowClass), GA_ROOT);
  ASSERT_NE(hwnd, nullptr);
  const SIZE big = IconSize(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0)));
  const SIZE small = IconSize(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0)));
  EXPECT_EQ(big.cx, at.bigIcon);
  EXPECT_EQ(big.cy, at.bigIcon);
  EXPECT_EQ(small.cx, at.smallIcon);
  EXPECT_EQ(small.cy, at.smallIcon);
}

using Looks = ScaledMainWindowFixture;

TEST_P(Looks, ImagesKeepTheirSoftEdges) { ExpectImagesAt(LooksAtDpi(GetParam())); }

TEST_P(Looks, WindowIconsHaveTheSizesTheSystemAsksFor) {
  const LooksAt& at = LooksAtDpi(GetParam());
  {
    SCOPED_TRACE("main window");
    ExpectWindowIconsAt(MainWindow::k工具条1, TOOLBARCLASSNAMEW, at);
  }
  OpenSearchWindow();
  {
    SCOPED_TRACE("find window");
    ExpectWindowIconsAt(SearchWindow::k标签1, L"Static", at);
  }
  CloseWindow(kSearchWindow);
  driver::Settle();
}

// Moved to a screen at another scale, the window takes the images, fonts
// and icons made for that one; back, those of the first.
TEST_P(Looks, MovedToAnotherScaleTheWindowTakesItsImagesFontsAndIcons) {
  const int other = GetParam() == 96 ? 144 : 96;
  driver::ChangeDpi(kMainWindow, other);
  {
    SCOPED_TRACE("moved");
    ExpectImagesAt(LooksAtDpi(other));
    ExpectFontsAt(LooksAtDpi(other));
    ExpectWindowIconsAt(MainWindow::k工具条1, TOOLBARCLASSNAMEW, LooksAtDpi(other));
  }
  driver::ChangeDpi(kMainWindow, GetParam());
  SCOPED_TRACE("back");
  ExpectImagesAt(LooksAtDpi(GetParam()));
  ExpectFontsAt(LooksAtDpi(GetParam()));
  ExpectWindowIconsAt(MainWindow::k工具条1, TOOLBARCLASSNAMEW, LooksAtDpi(GetParam()));
}

// An image of an icon resource.
struct IconImage {
  int width;
  int height;
  int bits;
  bool operator==(const IconImage&) const = default;
  friend void PrintTo(const IconImage& image, std::ostream* out) {
    *out << image.width << "x" << image.height << " in " << image.bits << " bits";
  }
};

// Icons in 16 and 256 colours, as the forms give them, and the sizes
// Windows asks for at 100, 150 and 200 % (a window's small and large icon
// 16 and 32, 24 and 48, 32 and 64; the about picture 48, 72 and 96): the
// images each icon resource holds.
TEST(LooksOfIcons, SizesAndColours) {
  struct Case {
    const char* icon;
    int resource;
    std::vector<IconImage> images;
  };
  const Case cases[] = {
      {"window", VARNEL_IDI_MAIN, {{32, 32, 8}, {16, 16, 8}, {24, 24, 8}, {48, 48, 8}, {64, 64, 8}}},
      {"about picture", VARNEL_IDI_LOGO, {{48, 48, 8}, {72, 72, 8}, {96, 96, 8}}},
      {"find window", VARNEL_IDI_SEARCH,
       {{32, 32, 4}, {32, 32, 8}, {48, 48, 8}, {16, 16, 8}, {24, 24, 8}, {64, 64, 8}}},
  };
#pragma pack(push, 2)
  struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
  };
  struct GroupHeader {
    WORD reserved, type, count;
  };
#pragma pack(pop)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(c.resource), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(nullptr, group)));
    ASSERT_NE(header, nullptr);
    const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
    std::vector<IconImage> images;
    for (WORD i = 0; i < header->count; ++i) {
      // The image itself says what it is: a bitmap header, twice as high
      // as the icon for the colours and the mask one above the other.
      HRSRC one = FindResourceW(nullptr, MAKEINTRESOURCEW(entries[i].id), RT_ICON);
      ASSERT_NE(one, nullptr);
      const auto* bitmap = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, one)));
      ASSERT_NE(bitmap, nullptr);
      images.push_back({bitmap->biWidth, bitmap->biHeight / 2, bitmap->biBitCount});
    }
    EXPECT_EQ(images, c.images);
  }
}

TEST_P(Looks, TheMainWindowsFontsAndStyles) {
  ExpectFontsAt(LooksAtDpi(GetParam()));
  // The toolbar's font: 宋体, 9 point (height -12 at 96 DPI), regular, GB2312.
  const HWND toolbar = ControlHandle(MainWindow::k工具条1, TOOLBARCLASSNAMEW);
  ASSERT_NE(toolbar, nullptr);
  LOGFONTW font{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(toolbar, WM_GETFONT, 0, 0)), sizeof font, &font));
  EXPECT_EQ(std::wstring(font.lfFaceName), L"\u5B8B\u4F53");
  EXPECT_EQ(font.lfHeight, px(-12));
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic);
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);

  // The entry list has flat scroll bars.
  const HWND list = ControlHandle(MainWindow::k超级列表框1, WC_LISTVIEWW);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FLATSB);

  // The log's items are one pixel (at 96 DPI) taller than a plain list box
  // in the same font makes them.
  const HWND log = ControlHandle(MainWindow::k列表框2, L"ListBox");
  ASSERT_NE(log, nullptr);
  HWND plain = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD, 0, 0, 100, 100, GetParent(log), nullptr, nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  SendMessageW(plain, WM_SETFONT, SendMessageW(log, WM_GETFONT, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(log, LB_GETITEMHEIGHT, 0, 0), SendMessageW(plain, LB_GETITEMHEIGHT, 0, 0) + px(1));
  DestroyWindow(plain);
}

TEST_P(Looks, TheFindWindowsLabelIsCentredVertically) {
  OpenSearchWindow();
  const HWND label = ControlHandle(SearchWindow::k标签1, L"Static");
  ASSERT_NE(label, nullptr);
  const LONG_PTR style = GetWindowLongPtrW(label, GWL_STYLE);
  EXPECT_EQ(style & SS_TYPEMASK, SS_LEFT) << "one line, left-aligned";
  EXPECT_TRUE(style & SS_CENTERIMAGE);
  CloseWindow(kSearchWindow);
  driver::Settle();
}

TEST_P(Looks, TheAboutPictureKeepsItsBox) {
  const LooksAt& at = LooksAtDpi(GetParam());
  ShowAboutWindow();
  const HWND picture = ControlHandle(AboutWindow::k图片框1, L"Static");
  ASSERT_NE(picture, nullptr);
  SIZE size{};
  IconPixels(reinterpret_cast<HICON>(SendMessageW(picture, STM_GETIMAGE, IMAGE_ICON, 0)), &size);
  EXPECT_EQ(size.cx, at.picture);
  EXPECT_EQ(size.cy, at.picture);
  // The 48 x 48 picture is centred in the form's 48 x 44 box (at 96 DPI),
  // which keeps its size (a plain icon control takes the icon's).
  RECT box{};
  GetWindowRect(picture, &box);
  EXPECT_EQ(box.right - box.left, at.pictureBox.cx);
  EXPECT_EQ(box.bottom - box.top, at.pictureBox.cy);
  const HWND author = ControlHandle(AboutWindow::k透明标签1, L"Static");
  ASSERT_NE(author, nullptr);
  EXPECT_EQ(FontOf(author).lfHeight, at.aboutFont);
  CloseWindow(kAboutWindow);
  driver::Settle();
}

// The encoding's part has room for the longest name at every scale.
TEST_P(Looks, TheStatusBarShowsEveryEncodingWhole) {
  const HWND status = ControlHandle(MainWindow::k状态条1, STATUSCLASSNAMEW);
  ASSERT_NE(status, nullptr);
  ASSERT_EQ(SendMessageW(status, SB_GETPARTS, 0, 0), 3);
  RECT part{};
  ASSERT_TRUE(SendMessageW(status, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&part)));
  HDC dc = GetDC(status);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)));
  for (const Encoding encoding : {Encoding::Gbk, Encoding::Utf8, Encoding::Utf8Bom, Encoding::Utf16Le, Encoding::Utf16Be}) {
    const std::wstring name = ShownText(EncodingName(encoding), GbkShownCharset());
    SIZE size{};
    GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
    // The part's border and the bar's margin on either side.
    EXPECT_LE(size.cx + px(8), part.right - part.left) << "encoding " << static_cast<int>(encoding);
  }
  SelectObject(dc, old);
  ReleaseDC(status, dc);
}

INSTANTIATE_TEST_SUITE_P(Scales, Looks, testing::Values(96, 144), DpiName);

}  // namespace
