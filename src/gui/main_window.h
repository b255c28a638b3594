#pragma once
// The main window Tovarek2 on Qt: the station's 909 x 573 picture under the menu bar,
// painted from the station's window surface, with one widget per element that the
// element table lists for the main window, each in its container and stacking order, and
// the menus the table lists. The window takes any size: the picture keeps its proportion,
// centred on black, and everything in it scales together while the station composes at
// its design size. F11 fills the screen (the menu bar comes down when the pointer reaches
// the top; a still pointer hides). It only reflects the station; clicks, menu commands,
// the close box and the desktop's own sound keys go to the actions it is given. UI thread
// only.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clock/home_hours.h"
#include "gui/design_scale.h"
#include "gui/element_widgets.h"
#include "gui/scaled_picture.h"
#include "station/tovarek2.h"

class QAction;

struct MainWindowActions {
  std::function<void(const ElementEntry& entry)> clicked;  // a bell button or menu entry
  std::function<void()> closeRequested;
  // The desktop's own entries and keys: M, + and -.
  std::function<void()> toggleMute;
  std::function<void(int steps)> stepVolume;  // +1 louder, -1 quieter
  std::function<void(bool on)> watchStation;  // 設定 ▸ 編集中の駅を監視
  std::function<void()> openDisplaySound;     // the desktop's window 表示と音…
  // ファイル ▸ 駅を追加… and 駅を削除…: a station pack installed or removed.
  std::function<void()> addPack;
  std::function<void()> removePack;
};

// The inside: the window's own drawing surface, shown as it is without a copy at its
// design size, and from its own smoothly scaled copy at any other, where only what
// changed is scaled again.
class InsideWidget : public QWidget {
 public:
  InsideWidget(const Surface& surface, QWidget* parent);
  void setScale(DesignScale scale);
  // The surface changed inside `design` (design pixels): scaled again there and repainted.
  void pictureChanged(const std::vector<QRect>& design);
  // The whole surface may have changed.
  void renewAll();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Follows the surface to new pixels; true when it had moved.
  bool followPixels();
  // Where the window is an X window and nothing stands over the picture, `changed` (our
  // pixels) is written straight into the window's backing store and sent to X, without a
  // repaint: Qt's repaint asks X for a round trip first on every pass a train moves.
  // Returns what is left for Qt to repaint.
  QRegion sendStraight(const QRegion& changed);

  const Surface& surface_;
  QImage image_;
  DesignScale scale_;
  ScaledPicture scaled_;
  bool straightToX_ = false;
};

// When a fullscreen window hides a still pointer and brings its menu bar down: pure
// bookkeeping over where the pointer is (window pixels) and when (milliseconds).
class PointerWatch {
 public:
  struct Look {
    bool hidePointer = false;
    bool showMenu = false;
  };
  // `menuHeight` is the menu bar's height; `menuOpen` whether one of its menus is down.
  Look observe(QPoint pointer, std::int64_t nowMs, int menuHeight, bool menuOpen);
  void reset() { seen_ = false; }

  static constexpr std::int64_t kStillBeforeHidingMs = 3000;
  static constexpr int kTopRows = 2;  // how near the top the pointer calls the menu bar

 private:
  bool seen_ = false;
  QPoint last_;
  std::int64_t movedAt_ = 0;
  bool menuShown_ = false;
};

class MainWindow : public QMainWindow {
 public:
  MainWindow(const Tovarek2& station, MainWindowActions actions);

  // Only widgets whose element moved, the title, and the view if it was redrawn.
  // Returns how many element widgets were refreshed.
  int sync();
  // Every widget, whatever its revision.
  void syncAll();

  InsideWidget* inside() const { return inside_; }
  // The widget of an element by its name in the table (as "Picture38"); null
  // if none.
  QWidget* elementWidget(const std::string& name) const;
  // How many times its design size the picture is shown.
  double scale() const { return mirror_.scale().factor; }

  // The menus' sound entries show the sound as the desktop program set it.
  void showSound(bool muted, int volume);
  // The watch entry shows whether the station's files are watched.
  void showWatching(bool on);
  void setFullScreen(bool on);
  // Where the window stands when it does not fill the screen.
  QRect windowedPlace() const;
  // What a fullscreen window does with the pointer at `global` at `nowMs`: shows or hides
  // the menu bar and the pointer. Run on each move of the pointer over the window while
  // it fills the screen, and once the pointer may have been still long enough to hide.
  void watchPointer(QPoint global, std::int64_t nowMs);

  // The hours of the night. Asleep, the screen is black and nothing of the station is
  // drawn; awake again, everything is drawn afresh. Brightness dims the whole picture
  // (percent). The shift moves the picture within the black bars, never further than they
  // leave room for, and never changes its scale.
  void setAsleep(bool asleep);
  bool asleep() const { return asleep_; }
  void setBrightness(int percent);
  void setPixelShift(PixelShift shift);
  // Where the picture stands now, within the window's black ground.
  QRect pictureRect() const { return inside_->geometry(); }
  // What the screen shows where the picture stands: the picture, dimmed or dark as it is.
  QPixmap shownPicture() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void addDesktopEntries(QMenu* settingsMenu);
  void addPackEntries(QMenu* fileMenu);
  void syncTitle();
  void updateView();
  void fitInside();

  const Tovarek2& station_;
  MainWindowActions actions_;
  QWidget* stage_;
  QSize fittedTo_;
  QRect windowed_;  // the window's place before it filled the screen  // the stage's size the
                    // picture was last fitted to
  InsideWidget* inside_;
  ElementMirror mirror_;
  std::map<std::string, QWidget*> byName_;
  std::vector<ElementButton*> buttons_;
  const PictureElement* lowerPanel_ = nullptr;
  std::uint64_t surfaceSeen_ = ~std::uint64_t{0};
  std::optional<std::string> titleShown_;
  QAction* mute_ = nullptr;
  QAction* volumeShown_ = nullptr;
  QAction* fullScreen_ = nullptr;
  QAction* watch_ = nullptr;
  PointerWatch pointer_;
  QTimer pointerTimer_;
  bool watchingPointer_ = false;
  QElapsedTimer sinceStart_;
  bool asleep_ = false;
  QWidget* dimmer_ = nullptr;
  int darkness_ = 0;  // the veil's alpha, 0 to 255
  PixelShift shift_;
};
