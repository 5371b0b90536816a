// How the real controls look: the images with their soft edges, the icons'
// sizes and colours, and the forms' fonts and styles. Win32 only: the
// memory body draws nothing, so it has none of this to show.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/window_ids.h"
#include "forms/forms.h"
#include "forms/resource_ids.h"
#include "main_window_fixture.h"
#include "primitives/driver.h"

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

class Looks : public MainWindowFixture {};

TEST_F(Looks, ImagesKeepTheirSoftEdges) {
  struct Case {
    const char* control;
    HIMAGELIST list;
    int count;
    int width;
    int height;
  };
  const HWND toolbar = ControlHandle(MainWindow::k工具条1, TOOLBARCLASSNAMEW);
  const HWND list = ControlHandle(MainWindow::k超级列表框1, WC_LISTVIEWW);
  const HWND tree = ControlHandle(MainWindow::k树型框1, WC_TREEVIEWW);
  ASSERT_TRUE(toolbar && list && tree);
  const Case cases[] = {
      {"toolbar", reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0)), 39, 16, 15},
      {"list", reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)), 10, 16, 16},
      {"tree", reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), 2, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_NE(c.list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(c.list), c.count);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(c.list, &width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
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
  // The status bar shows its images as icons made from its list.
  const HWND status = ControlHandle(MainWindow::k状态条1, STATUSCLASSNAMEW);
  ASSERT_NE(status, nullptr);
  int soft = 0;
  for (int part = 0; part < 2; ++part) {
    SIZE size{};
    const auto icon = reinterpret_cast<HICON>(SendMessageW(status, SB_GETICON, static_cast<WPARAM>(part), 0));
    soft += SoftPixels(IconPixels(icon, &size));
    EXPECT_EQ(size.cx, 16) << "status part " << part;
    EXPECT_EQ(size.cy, 15) << "status part " << part;
  }
  EXPECT_GT(soft, 0) << "status bar";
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

TEST_F(Looks, TheMainWindowsFontsAndStyles) {
  // The toolbar's font: 宋体, 9 point (height -12), regular, GB2312.
  const HWND toolbar = ControlHandle(MainWindow::k工具条1, TOOLBARCLASSNAMEW);
  ASSERT_NE(toolbar, nullptr);
  LOGFONTW font{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(toolbar, WM_GETFONT, 0, 0)), sizeof font, &font));
  EXPECT_EQ(std::wstring(font.lfFaceName), L"\u5B8B\u4F53");
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic);
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);

  // The entry list has flat scroll bars.
  const HWND list = ControlHandle(MainWindow::k超级列表框1, WC_LISTVIEWW);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FLATSB);

  // The log's items are one pixel taller than a plain list box in the same
  // font makes them.
  const HWND log = ControlHandle(MainWindow::k列表框2, L"ListBox");
  ASSERT_NE(log, nullptr);
  HWND plain = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD, 0, 0, 100, 100, GetParent(log), nullptr, nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  SendMessageW(plain, WM_SETFONT, SendMessageW(log, WM_GETFONT, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(log, LB_GETITEMHEIGHT, 0, 0), SendMessageW(plain, LB_GETITEMHEIGHT, 0, 0) + 1);
  DestroyWindow(plain);
}

TEST_F(Looks, TheFindWindowsLabelIsCentredVertically) {
  OpenSearchWindow();
  const HWND label = ControlHandle(SearchWindow::k标签1, L"Static");
  ASSERT_NE(label, nullptr);
  const LONG_PTR style = GetWindowLongPtrW(label, GWL_STYLE);
  EXPECT_EQ(style & SS_TYPEMASK, SS_LEFT) << "one line, left-aligned";
  EXPECT_TRUE(style & SS_CENTERIMAGE);
  CloseWindow(kSearchWindow);
  driver::Settle();
}

TEST_F(Looks, TheAboutPictureKeepsItsBox) {
  ShowAboutWindow();
  const HWND picture = ControlHandle(AboutWindow::k图片框1, L"Static");
  ASSERT_NE(picture, nullptr);
  SIZE size{};
  IconPixels(reinterpret_cast<HICON>(SendMessageW(picture, STM_GETIMAGE, IMAGE_ICON, 0)), &size);
  EXPECT_EQ(size.cx, 48);
  EXPECT_EQ(size.cy, 48);
  // The 48 x 48 picture is centred in the form's 48 x 44 box, which keeps
  // its size (a plain icon control takes the icon's).
  RECT box{};
  GetWindowRect(picture, &box);
  EXPECT_EQ(box.right - box.left, 48);
  EXPECT_EQ(box.bottom - box.top, 44);
  CloseWindow(kAboutWindow);
  driver::Settle();
}

}  // namespace
