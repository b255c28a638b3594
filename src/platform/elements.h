#pragma once
// Window elements as plain data: what each text, picture, label, button, check box and
// menu entry of a window shows, where it stands (twips, relative to its container) and
// how it looks. The core writes them; a front end reflects every element whose
// `revision` moved since it last looked. Which element sits in which container is the
// element table's to say. Called from the UI thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Font {
  std::string family;  // as the layout names it ("HGPｺﾞｼｯｸE", "Quartz", ...)
  double points = 9;
  bool bold = false;
};

// What a layout's font looks like, so a front end finds its nearest installed face without
// knowing the layouts' Windows font names: the seven-segment digits of the clock and the
// boards' colons, the boards' extra-heavy sans, or a plain Japanese sans.
enum class FontLook { Sans, HeavySans, Digital };
FontLook fontLook(const Font& f);

enum class Align { Left, Center, Right };

// Bits common to every element. `revision` moves only when something visible changes;
// each move also counts once in `changes`, the station-wide count the element table points
// its elements at, so a front end sees at a glance that no element moved at all.
struct ElementBase {
  TwipRect rect;
  bool visible = true;
  std::uint64_t revision = 0;
  std::string toolTip;
  mutable std::uint64_t* changes = nullptr;  // set by the element table that lists it

  void setVisible(bool v) {
    if (visible != v) {
      visible = v;
      changed();
    }
  }
  void changed() {
    ++revision;
    if (changes) ++*changes;
  }
};

// A text box or label: board cells, titles, clock digits.
struct TextElement : ElementBase {
  std::string text;  // UTF-8
  Font font;
  std::uint32_t foreColour = 0x000000;  // 0xBBGGRR
  std::uint32_t backColour = 0xFFFFFF;  // 0xBBGGRR
  Align align = Align::Left;
  bool border = false;
  bool transparentBack = false;  // a label drawn over its container without a background

  void setText(std::string_view t) {
    if (text != t) {
      text.assign(t);
      changed();
    }
  }
};
using LabelElement = TextElement;

// A picture element: holds a shared, immutable bitmap and the path it came from. When the
// behaviour gives the element a size (`sizedWidth` > 0), its surface is that size with the
// bitmap at the top left, clipped, the rest in the back colour; otherwise the surface is
// the bitmap itself.
struct PictureElement : ElementBase {
  std::uint32_t backColour = 0xF0F0F0;  // 0xBBGGRR, RGB(240, 240, 240)
  bool border = false;
  std::string picturePath;  // relative to the program folder, '/' separators; empty = none
  std::shared_ptr<const Surface> picture;  // the bitmap as loaded
  std::shared_ptr<const Surface> surface;  // what block transfers read; null = nothing
  int sizedWidth = 0;                      // pixels; 0 = the bitmap's own size
  int sizedHeight = 0;
  int readWidth = 0;  // pixels of a sized surface that anything reads; 0 = all of it
  int readHeight = 0;

  // Shows `bitmap`; asking for the bitmap it already shows costs nothing. A null bitmap
  // leaves the element as it is (a picture that could not be had is not shown instead).
  void setPicture(std::string_view path, std::shared_ptr<const Surface> bitmap);
  // Shows nothing at all: a place the station leaves unused.
  void clearPicture();
  // Shows the same image as another element at this moment (shares its bitmap).
  void takeOver(const PictureElement& source) { setPicture(source.picturePath, source.picture); }
  // Gives the element a fixed size in pixels and rebuilds its surface.
  void setSize(int widthPixels, int heightPixels);
  // Only the top left `widthPixels` x `heightPixels` of the sized surface is ever read (a
  // masked overlay reads its picture and mask, not the whole view): the surface keeps no
  // more than that, with the same pixels there. Nothing changes on screen.
  void setReadExtent(int widthPixels, int heightPixels);

 private:
  void rebuildSurface();
};

// A button with a caption or a picture; clicks reach the core's handler.
struct ButtonElement : ElementBase {
  std::string caption;
};

struct CheckBoxElement : ElementBase {
  std::string caption;
  int value = 0;  // 0 unticked, 1 ticked

  void setValue(int v) {
    if (value != v) {
      value = v;
      changed();
    }
  }
};

// A menu title on the menu bar or an entry of its menu.
struct MenuEntry : ElementBase {
  std::string caption;  // "乗り換え"
};
