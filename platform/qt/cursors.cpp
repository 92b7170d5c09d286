/*
 * Turns cursor numbers into Qt cursors, with four pictures of its own beside the shapes Qt
 * supplies. RegisterChartCursors converts the text pictures to pixel images, registers them by
 * name and puts them into the screen's cursor table under the numbers 1 to 4. ToQCursor later
 * reads that table for positive numbers and builds a two-bitmap cursor from the image; zero and
 * negative numbers map straight to a Qt shape. Registration therefore has to come before the first
 * lookup of those four numbers, or they find no picture from here.
 */
#include "platform/qt/cursors.h"

#include <QBitmap>
#include <QImage>
#include <cstring>
#include <algorithm>

namespace zelk::qt {

namespace {

// The pictures are drawn as text so that they can be read and changed
// without an image editor. Each is 32 x 32; the hot spot is given with it.

// An open hand; the hot spot is near the tip of the middle finger.
constexpr const char* kHand[32] = {
    "................................",
    "................................",
    "...........XXX..................",
    "..........XoooXXXX..............",
    "..........XoooXoooX.............",
    ".......XXXXoooXoooX.............",
    "......XoooXoooXoooXXXX..........",
    "......XoooXoooXoooXoooX.........",
    "......XoooXoooXoooXoooX.........",
    "......XoooXoooXoooXoooX.........",
    "......XoooXoooXoooXoooX.........",
    ".XX...XoooXoooXoooXoooX.........",
    "XooX..XoooXoooXoooXoooX.........",
    "XoooX.XoooXoooXoooXoooX.........",
    ".XoooXooooooooooooooooX.........",
    ".XooooXoooooooooooooooX.........",
    "..XooooXooooooooooooooX.........",
    "..XooooXooooooooooooooX.........",
    "...XoooXooooooooooooooX.........",
    "....XoooooooooooooooooX.........",
    ".....XooooooooooooooooX.........",
    "......XoooooooooooooooX.........",
    "......XoooooooooooooooX.........",
    ".......XoooooooooooooX..........",
    "........XoooooooooooX...........",
    ".........XooooooooooX...........",
    ".........XooooooooooX...........",
    ".........XooooooooooX...........",
    "................................",
    "................................",
    "................................",
    "................................",
};

// A crosshair with a framed page and a diagonal arrow: the zoom window.
constexpr const char* kZoomWindow[32] = {
    "................................",
    "................................",
    "......ooo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "oooooooXooooooo.................",
    "oXXXXXXXXXXXXXo.................",
    "oooooooXooooooo.................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo....XXXXXXXXXXXXXXXXXX.",
    "......oXo....XooooooooooooooooX.",
    "......oXo....XooooooooooooooooX.",
    "......ooo....XooXoooooooooooooX.",
    ".............XoooXooooooooooooX.",
    ".............XooooXoooooooooooX.",
    ".............XoooooXooooooooooX.",
    ".............XooooooXoooooooooX.",
    ".............XoooooooXoooooXooX.",
    ".............XooooooooXoooXXooX.",
    ".............XoooooooooXoXXXooX.",
    ".............XooooooooooXXXXooX.",
    ".............XoooooooooXXXXXooX.",
    ".............XooooooooXXXXXXooX.",
    ".............XoooooooXXXXXXXooX.",
    ".............XooooooooooooooooX.",
    ".............XooooooooooooooooX.",
    ".............XXXXXXXXXXXXXXXXXX.",
    "................................",
};

// Four arrows pointing outwards from a small square; the dot in the square
// is the hot spot.
constexpr const char* kZoomDrag[32] = {
    "................................",
    "..............ooo...............",
    ".............ooXoo..............",
    "............ooXXXoo.............",
    "...........ooXXXXXoo............",
    "...........oXXXXXXXo............",
    "...........ooooXoooo............",
    "..............oXo...............",
    "..............oXo...............",
    "..............oXo...............",
    "..............oXo...............",
    "....ooo.......oXo.......ooo.....",
    "...ooXo.....ooooooo.....oXoo....",
    "..ooXXo.....oXXXXXo.....oXXoo...",
    ".ooXXXoooooooXoooXoooooooXXXoo..",
    ".oXXXXXXXXXXoXoXoXoXXXXXXXXXXo..",
    ".ooXXXoooooooXoooXoooooooXXXoo..",
    "..ooXXo.....oXXXXXo.....oXXoo...",
    "...ooXo.....ooooooo.....oXoo....",
    "....ooo.......oXo.......ooo.....",
    "..............oXo...............",
    "..............oXo...............",
    "..............oXo...............",
    "..............oXo...............",
    "...........ooooXoooo............",
    "...........oXXXXXXXo............",
    "...........ooXXXXXoo............",
    "............ooXXXoo.............",
    ".............ooXoo..............",
    "..............ooo...............",
    "................................",
    "................................",
};

// A crosshair with a framed page and vertical arrows.
constexpr const char* kZoomPage[32] = {
    "................................",
    "......ooo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo.......................",
    "oooooooXooooooo.................",
    "oXXXXXXXXXXXXXo.................",
    "oooooooXooooooo.................",
    "......oXo.......................",
    "......oXo.......................",
    "......oXo....XXXXXXXXXXXXXXXXX..",
    "......oXo....XoooooooooooooooX..",
    "......oXo....XoooooooooooooooX..",
    "......ooo....XoooooooXoooooooX..",
    ".............XooooooXXXooooooX..",
    ".............XoooooXXXXXoooooX..",
    ".............XooooXXXXXXXooooX..",
    ".............XoooooooXoooooooX..",
    ".............XoooooooXoooooooX..",
    ".............XoooooooXoooooooX..",
    ".............XoooooooXoooooooX..",
    ".............XoooooooXoooooooX..",
    ".............XooooXXXXXXXooooX..",
    ".............XoooooXXXXXoooooX..",
    ".............XooooooXXXooooooX..",
    ".............XoooooooXoooooooX..",
    ".............XoooooooooooooooX..",
    ".............XoooooooooooooooX..",
    ".............XXXXXXXXXXXXXXXXX..",
    "................................",
};

// Ties a picture to its number in the screen's table and its resource name. Art must point to 32
// rows, since RegisterChartCursors passes that height for each entry. HotX and HotY count from 0
// at the top left corner of the picture.
struct TChartCursor {
  TCursor Index;
  const char* Name;
  const char* const* Art;
  int32_t HotX, HotY;
};

// The numbers must stay positive, because ToQCursor looks only those up in the screen's table. A
// hot spot has to move with its picture: in kZoomWindow, column 7 of row 9 is where the two black
// lines cross, and in kZoomDrag, column 15 of row 15 is the single dot.
constexpr TChartCursor kChartCursors[] = {
    {1, "CURHAND", kHand, 12, 3},
    {2, "CURZOOMW", kZoomWindow, 7, 9},
    {3, "CURZOOMD", kZoomDrag, 15, 15},
    {4, "CURZOOMP", kZoomPage, 7, 8},
};

// Several cursors share one Qt shape, such as crHourGlass and crSQLWait, so the mapping can't be
// reversed. Any value without a case gets the arrow, so an unknown number still yields a visible
// pointer.
Qt::CursorShape StandardShape(TCursor cursor) {
  switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    // Qt names diagonals by the stroke: BDiag runs like a slash, from bottom left to top right,
    // and FDiag like a backslash.
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

// Builds an image from rows of text: X is black, o is white, ~ inverts and any other character is
// transparent. The width is the one a new TCursorImage starts with; only the height comes from the
// caller, and rows must hold that many zero-terminated strings.
TCursorImage CursorFromArt(const char* const rows[], int32_t height, int32_t hotX, int32_t hotY) {
  TCursorImage image;
  image.Height = height;
  image.HotX = hotX;
  image.HotY = hotY;
  // Starting all transparent lets the loop below leave out whatever a short row does not reach.
  image.Pixels.assign(static_cast<size_t>(image.Width) * static_cast<size_t>(height),
                      cpTransparent);
  for (int32_t y = 0; y < height; ++y) {
    const char* row = rows[y];
    // A row longer than the image is cut here; otherwise its extra characters would land in the
    // next row's pixels.
    const size_t n = std::min(std::strlen(row), static_cast<size_t>(image.Width));
    for (size_t x = 0; x < n; ++x) {
      TCursorPixel p = cpTransparent;
      switch (row[x]) {
        case 'X': p = cpBlack; break;
        case 'o': p = cpWhite; break;
        case '~': p = cpInvert; break;
        default: break;
      }
      // Pixels lie row after row: at a width of 32, column 7 of row 9 is element 9 * 32 + 7 = 295.
      image.Pixels[static_cast<size_t>(y) * static_cast<size_t>(image.Width) + x] = p;
    }
  }
  return image;
}

// Can be called again: a name that is already registered keeps its image, and only the table
// entries are set anew.
void RegisterChartCursors() {
  for (const TChartCursor& c : kChartCursors) {
    if (!LoadCursor(c.Name)) RegisterCursorResource(c.Name, CursorFromArt(c.Art, 32, c.HotX, c.HotY));
    // Looked up a second time because the first lookup found nothing when the image has just been
    // registered.
    Screen().SetCursors(c.Index, LoadCursor(c.Name));
  }
}

// Needs a running Qt GUI application, as QBitmap is a pixmap. As (bitmap, mask) bits, black is (1,
// 1), white (0, 1), inverting (1, 0) and transparent (0, 0).
QCursor ImageToQCursor(const TCursorImage& image) {
  // Bit 1 of the bitmap is black, bit 1 of the mask is opaque; a set bitmap
  // bit under a clear mask bit inverts the screen where the system can.
  QImage bits(image.Width, image.Height, QImage::Format_Mono);
  QImage mask(image.Width, image.Height, QImage::Format_Mono);
  for (QImage* img : {&bits, &mask}) {
    // Index 0 white and 1 black is QBitmap's own convention, so the indices set below arrive
    // unchanged as bits.
    img->setColor(0, qRgb(255, 255, 255));
    img->setColor(1, qRgb(0, 0, 0));
    // A new QImage holds undefined pixels, and transparent ones are never written below.
    img->fill(0);
  }
  for (int32_t y = 0; y < image.Height; ++y)
    for (int32_t x = 0; x < image.Width; ++x) {
      switch (image.At(x, y)) {
        case cpBlack: bits.setPixel(x, y, 1); mask.setPixel(x, y, 1); break;
        case cpWhite: mask.setPixel(x, y, 1); break;
        case cpInvert: bits.setPixel(x, y, 1); break;
        default: break;
      }
    }
  // Qt requires the bitmap and mask to be equal in size; both take theirs from the image.
  return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), image.HotX, image.HotY);
}

// Number 3, once registered, gives the kZoomDrag picture with its hot spot at (15, 15). Custom
// pictures are converted afresh on each call.
QCursor ToQCursor(TCursor cursor) {
  if (cursor > 0) {
    HCURSOR image = Screen().Cursors(cursor);
    // A positive number without an image falls back to the arrow instead of dereferencing null.
    return image ? ImageToQCursor(*image) : QCursor(Qt::ArrowCursor);
  }
  return QCursor(StandardShape(cursor));
}

}  // namespace zelk::qt
