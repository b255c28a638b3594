#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "gui/artwork.h"
#include "gui/element_style.h"
#include "gui/opaque_picture.h"

namespace {

QSize designSize() {
  const TwipRect inside = ElementTable::window(WindowId::Tovarek2).client;
  return QSize(pixelsFromTwips(inside.width), pixelsFromTwips(inside.height));
}

// The black ground the picture stands on: all the room the window leaves under its menu.
class Stage : public QWidget {
 public:
  Stage(std::function<void()> resized, QWidget* parent)
      : QWidget(parent), resized_(std::move(resized)) {
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::black);
    setPalette(ground);
    setMinimumSize(designSize() / 4);
  }
  QSize sizeHint() const override { return designSize(); }

 protected:
  void resizeEvent(QResizeEvent*) override { resized_(); }

 private:
  std::function<void()> resized_;
};

// A veil of black over the picture for the night; clicks go through it to the station.
class Dimmer : public QWidget {
 public:
  explicit Dimmer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }
  void setDarkness(int alpha) {
    alpha_ = alpha;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), QColor(0, 0, 0, alpha_));
  }

 private:
  int alpha_ = 0;
};

// The usual keyboard access for a menu or entry, after the caption the table gives.
QString withMnemonic(const QString& caption, const char* key) {
  return *key ? QString("%1(&%2)").arg(caption, key) : caption;
}

// A top-level picture as wide as the window hides the view below its top edge.
bool hidesViewBelow(const ElementEntry& e) {
  return e.kind == ElementKind::Picture && e.container < 0 &&
         e.element->rect.width >= ElementTable::window(e.window).client.width;
}

}  // namespace

InsideWidget::InsideWidget(const Surface& surface, QWidget* parent)
    : QWidget(parent),
      surface_(surface),
      image_(imageOver(surface)),
      straightToX_(QGuiApplication::platformName() == QLatin1String("xcb")) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(designSize());
}

bool InsideWidget::followPixels() {
  if (!image_.isNull() &&
      image_.constBits() == reinterpret_cast<const uchar*>(surface_.pixels.data()))
    return false;
  image_ = imageOver(surface_);
  return true;
}

void InsideWidget::setScale(DesignScale scale) {
  scale_ = scale;
  renewAll();
}

void InsideWidget::renewAll() {
  followPixels();
  if (scale_.factor != 1) scaled_.rescale(image_, scale_);
  update();
}

void InsideWidget::pictureChanged(const std::vector<QRect>& design) {
  if (followPixels()) return renewAll();
  QRegion changed;
  for (const QRect& r : design) changed += r;
  if (scale_.factor != 1) changed = scaled_.markChanged(image_, changed);
  const QRegion rest = sendStraight(changed);
  if (scale_.factor != 1) return update(rest);
  // Rectangle by rectangle, as the view gave them: Qt merges those it is given one by one
  // into fewer, larger ones to paint.
  for (const QRect& r : rest) update(r);
}

QRegion InsideWidget::sendStraight(const QRegion& changed) {
  if (!straightToX_ || !isVisible()) return changed;
  QWidget* top = window();
  QBackingStore* store = top->backingStore();
  QWindow* shown = top->windowHandle();
  // A window out of sight, or one whose store has not yet followed a new size, waits for
  // Qt's own repaint.
  if (!store || !shown || !shown->isExposed() || shown->devicePixelRatio() != 1 ||
      store->size() != top->size())
    return changed;
  QPaintDevice* device = store->paintDevice();
  if (!device || device->devType() != QInternal::Image) return changed;
  auto& into = *static_cast<QImage*>(device);
  if (into.depth() != 32 || (scale_.factor != 1 && !scaled_.paintsStraight(image_))) return changed;
  // What of the picture shows: inside every widget it stands in, and under no other
  // widget (a board cell, the night's veil, the menu bar), which Qt paints again over it.
  const QRect reach = changed.boundingRect();
  QRect shownPart = scale_.factor == 1 ? image_.rect() : scaled_.image().rect();
  QRegion covered;
  auto cover = [&](const QObject* o, QPoint shift) {
    if (!o->isWidgetType()) return;
    const auto* w = static_cast<const QWidget*>(o);
    const QRect g = w->geometry().translated(shift);
    // Most cells lie beside what moved: only those over it are joined into the region.
    if (!w->isWindow() && w->isVisible() && g.intersects(reach) && changed.intersects(g))
      covered += g;
  };
  for (const QObject* o : children()) cover(o, QPoint(0, 0));
  QPoint offset;  // from the coordinates of the widget the walk is in to ours
  for (const QWidget* w = this; w != top; w = w->parentWidget()) {
    offset -= w->pos();
    shownPart &= w->parentWidget()->rect().translated(offset);
    const QObjectList& siblings = w->parentWidget()->children();
    for (auto it = std::find(siblings.begin(), siblings.end(), w); ++it != siblings.end();)
      cover(*it, offset);
  }
  const QRegion straight = (changed & shownPart) - covered;
  const QPoint at = -offset;  // our origin in the window
  const QRegion there = straight.translated(at);
  if (straight.isEmpty() || !into.rect().contains(there.boundingRect())) return changed;
  if (scale_.factor == 1)
    copyRowsOpaque(into, there, -at, image_);
  else
    scaled_.paintStraight(image_, straight, into, at);
  store->flush(there, shown);
  return changed - straight;
}

void InsideWidget::paintEvent(QPaintEvent* event) {
  if (followPixels() && scale_.factor != 1) scaled_.rescale(image_, scale_);
  QPainter p(this);
  const QImage& shown = scale_.factor == 1 ? image_ : scaled_.image();
  const QRect dirty = event->rect();
  for (const QRect& bare : QRegion(dirty) - shown.rect())
    p.fillRect(bare, colourFromBgr(kBackColour));
  const QRect covered = dirty & shown.rect();
  if (covered.isEmpty()) return;
  if (scale_.factor == 1)
    copyOpaque(p, covered.topLeft(), image_, covered);
  else
    scaled_.paint(p, image_, covered);
}

PointerWatch::Look PointerWatch::observe(QPoint pointer, std::int64_t nowMs, int menuHeight,
                                         bool menuOpen) {
  if (!seen_ || pointer != last_) {
    seen_ = true;
    last_ = pointer;
    movedAt_ = nowMs;
  }
  // The bar comes down when the pointer touches the top and stays while it is over it.
  if (menuOpen || (pointer.y() < kTopRows && pointer.y() > -menuHeight))
    menuShown_ = true;
  else if (pointer.y() >= menuHeight)
    menuShown_ = false;
  Look look;
  look.showMenu = menuShown_;
  look.hidePointer = !menuOpen && !menuShown_ && nowMs - movedAt_ >= kStillBeforeHidingMs;
  return look;
}

MainWindow::MainWindow(const Tovarek2& station, MainWindowActions actions)
    : station_(station), actions_(std::move(actions)) {
  setObjectName("Tovarek2");
  stage_ = new Stage([this] { fitInside(); }, this);
  stage_->setObjectName("stage");
  inside_ = new InsideWidget(station_.view().windowSurface(), stage_);
  inside_->setObjectName("inside");
  setCentralWidget(stage_);
  dimmer_ = new Dimmer(stage_);
  dimmer_->setObjectName("dimmer");
  buildMenus();

  const auto& entries = station_.elements().entries();
  std::vector<QWidget*> widgets(entries.size(), nullptr);
  std::vector<int> mirrored(entries.size(), -1);
  std::vector<TextWidget*> texts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    if (e.window != WindowId::Tovarek2) continue;
    if (e.container >= 0 && !widgets[e.container]) continue;
    QWidget* parent = e.container < 0 ? inside_ : widgets[e.container];
    QWidget* w = nullptr;
    std::function<void()> refresh;
    switch (e.kind) {
      case ElementKind::Text: {
        auto* t = new TextWidget(*static_cast<const TextElement*>(e.element), parent);
        refresh = [t] { t->refresh(); };
        texts.push_back(t);
        w = t;
        break;
      }
      case ElementKind::Picture: {
        auto* p = new PictureWidget(*static_cast<const PictureElement*>(e.element), parent,
                                    artwork(e.artwork));
        refresh = [p] { p->refresh(); };
        w = p;
        if (hidesViewBelow(e)) lowerPanel_ = static_cast<const PictureElement*>(e.element);
        break;
      }
      case ElementKind::Button: {
        auto* b = new ElementButton(*static_cast<const ButtonElement*>(e.element), parent,
                                    e.artwork, [this, &e] {
                                      if (actions_.clicked) actions_.clicked(e);
                                    });
        refresh = [b] { b->refresh(); };
        buttons_.push_back(b);
        w = b;
        break;
      }
      default: continue;  // the view's layers are never shown; the menus are the bar's
    }
    w->setObjectName(QString::fromStdString(e.name));
    w->raise();  // above every earlier sibling
    widgets[i] = w;
    byName_[e.name] = w;
    mirrored[i] = mirror_.add(*e.element, e.container < 0 ? -1 : mirrored[e.container], w,
                              std::move(refresh));
  }
  // Each text learns which texts are stacked above it in its container and overlap it.
  for (TextWidget* t : texts) {
    std::vector<const TextWidget*> above;
    const QObjectList& siblings = t->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(t) + 1; i < siblings.size(); ++i) {
      const auto* other = dynamic_cast<const TextWidget*>(siblings[i]);
      if (other && other->designRect().intersects(t->designRect())) above.push_back(other);
    }
    t->setCoveredBy(std::move(above));
  }

  // At its design size until the user or the remembered settings say otherwise.
  resize(sizeHint());
  layout()->activate();
  stage_->resize(designSize());
  fitInside();
  syncAll();

  // The pointer is followed by its moves; the timer only looks again once it may have
  // been still long enough to hide, or when a menu has closed.
  pointerTimer_.setSingleShot(true);
  pointerTimer_.setTimerType(Qt::PreciseTimer);
  connect(&pointerTimer_, &QTimer::timeout, this,
          [this] { watchPointer(QCursor::pos(), sinceStart_.elapsed()); });
  for (QMenu* menu : menuBar()->findChildren<QMenu*>())
    connect(menu, &QMenu::aboutToHide, this, [this] {
      if (watchingPointer_) pointerTimer_.start(0);
    });
  sinceStart_.start();
}

void MainWindow::buildMenus() {
  menuBar()->clear();
  const auto& entries = station_.elements().entries();
  std::map<int, QMenu*> menus;
  QMenu* settingsMenu = nullptr;
  QMenu* fileMenu = nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    if (e.window != WindowId::Tovarek2 ||
        (e.kind != ElementKind::MenuTitle && e.kind != ElementKind::MenuEntry))
      continue;
    const QString caption = withMnemonic(
        QString::fromStdString(static_cast<const MenuEntry*>(e.element)->caption), e.mnemonic);
    if (e.kind == ElementKind::MenuTitle) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(QString::fromStdString(e.name));
      menus[static_cast<int>(i)] = menu;
      // The desktop's own entries: pack commands under the first menu, ファイル, and sound
      // and screen under the last, the settings menu.
      if (!fileMenu) fileMenu = menu;
      settingsMenu = menu;
    } else if (e.kind == ElementKind::MenuEntry && menus.count(e.container)) {
      QAction* a = menus[e.container]->addAction(caption);
      a->setObjectName(QString::fromStdString(e.name));
      if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
      // Also the window's own, so its key works while a fullscreen window hides the bar.
      addAction(a);
      connect(a, &QAction::triggered, this, [this, &e] {
        if (actions_.clicked) actions_.clicked(e);
      });
    }
  }
  if (settingsMenu) addDesktopEntries(settingsMenu);
  if (fileMenu) addPackEntries(fileMenu);
}

// Station packs come and go from the file menu, just above its last entry, 終了.
void MainWindow::addPackEntries(QMenu* fileMenu) {
  QAction* first = fileMenu->actions().value(fileMenu->actions().size() - 1);
  QAction* add = new QAction("駅を追加(&A)…", fileMenu);
  add->setObjectName("desktopAddPack");
  QAction* remove = new QAction("駅を削除(&R)…", fileMenu);
  remove->setObjectName("desktopRemovePack");
  fileMenu->insertSeparator(first);
  fileMenu->insertActions(first, {add, remove});
  fileMenu->insertSeparator(first);
  connect(add, &QAction::triggered, this, [this] {
    if (actions_.addPack) actions_.addPack();
  });
  connect(remove, &QAction::triggered, this, [this] {
    if (actions_.removePack) actions_.removePack();
  });
}

// The desktop's own entries, after the station's: the sound under the user's hand and
// the whole screen.
void MainWindow::addDesktopEntries(QMenu* settingsMenu) {
  settingsMenu->addSeparator();
  QAction* displaySound = settingsMenu->addAction("表示と音(&V)…");
  displaySound->setObjectName("desktopDisplaySound");
  connect(displaySound, &QAction::triggered, this, [this] {
    if (actions_.openDisplaySound) actions_.openDisplaySound();
  });
  mute_ = settingsMenu->addAction("消音(&M)");
  mute_->setObjectName("desktopMute");
  mute_->setCheckable(true);
  mute_->setShortcut(QKeySequence(Qt::Key_M));
  connect(mute_, &QAction::triggered, this, [this] {
    if (actions_.toggleMute) actions_.toggleMute();
  });
  volumeShown_ = settingsMenu->addAction("音量 100%");
  volumeShown_->setObjectName("desktopVolume");
  volumeShown_->setEnabled(false);
  QAction* louder = settingsMenu->addAction("音量を上げる(&U)");
  louder->setObjectName("desktopLouder");
  louder->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
  connect(louder, &QAction::triggered, this, [this] {
    if (actions_.stepVolume) actions_.stepVolume(+1);
  });
  QAction* quieter = settingsMenu->addAction("音量を下げる(&D)");
  quieter->setObjectName("desktopQuieter");
  quieter->setShortcut(QKeySequence(Qt::Key_Minus));
  connect(quieter, &QAction::triggered, this, [this] {
    if (actions_.stepVolume) actions_.stepVolume(-1);
  });
  settingsMenu->addSeparator();
  fullScreen_ = settingsMenu->addAction("全画面表示(&F)");
  fullScreen_->setObjectName("desktopFullScreen");
  fullScreen_->setCheckable(true);
  fullScreen_->setShortcut(QKeySequence(Qt::Key_F11));
  connect(fullScreen_, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
  for (QAction* a : {mute_, louder, quieter, fullScreen_}) addAction(a);
  // For station authors: every save reloads the station.
  settingsMenu->addSeparator();
  watch_ = settingsMenu->addAction("編集中の駅を監視(&W)");
  watch_->setObjectName("desktopWatch");
  watch_->setCheckable(true);
  connect(watch_, &QAction::triggered, this, [this](bool on) {
    if (actions_.watchStation) actions_.watchStation(on);
  });
}

void MainWindow::showWatching(bool on) {
  if (watch_) watch_->setChecked(on);
}

void MainWindow::showSound(bool muted, int volume) {
  if (mute_) mute_->setChecked(muted);
  if (volumeShown_) volumeShown_->setText(QString("音量 %1%").arg(volume));
}

void MainWindow::setFullScreen(bool on) {
  if (fullScreen_) fullScreen_->setChecked(on);
  if (on) {
    if (!isFullScreen()) windowed_ = geometry();
    pointer_.reset();
    menuBar()->hide();
    // Where no window manager honours the request, the window covers the screen itself;
    // a Wayland compositor always does, and places its windows itself.
    if (QScreen* s = screen(); s && QGuiApplication::platformName() != "wayland")
      setGeometry(s->geometry());
    showFullScreen();
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
    watchingPointer_ = true;
    pointerTimer_.start(0);
  } else {
    watchingPointer_ = false;
    pointerTimer_.stop();
    unsetCursor();
    menuBar()->show();
    if (isFullScreen()) showNormal();
    if (windowed_.isValid()) setGeometry(windowed_);
  }
}

QRect MainWindow::windowedPlace() const {
  return isFullScreen() ? windowed_ : geometry();
}

void MainWindow::watchPointer(QPoint global, std::int64_t nowMs) {
  if (!isFullScreen()) return;
  const PointerWatch::Look look =
      pointer_.observe(mapFromGlobal(global), nowMs, menuBar()->sizeHint().height(),
                       QApplication::activePopupWidget() != nullptr);
  if (menuBar()->isVisible() != look.showMenu) menuBar()->setVisible(look.showMenu);
  const bool hidden = testAttribute(Qt::WA_SetCursor) && cursor().shape() == Qt::BlankCursor;
  if (look.hidePointer && !hidden)
    setCursor(Qt::BlankCursor);
  else if (!look.hidePointer && hidden)
    unsetCursor();
  if (look.hidePointer)
    pointerTimer_.stop();
  else
    pointerTimer_.start(static_cast<int>(PointerWatch::kStillBeforeHidingMs));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every move over the window, whichever widget is under the pointer.
  if (watchingPointer_ && event->type() == QEvent::MouseMove && watched == windowHandle())
    watchPointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                 sinceStart_.elapsed());
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) fitInside();
  // The window manager may end fullscreen on its own; the bar and pointer come back.
  if (event->type() == QEvent::WindowStateChange && !isFullScreen() && watchingPointer_) {
    watchingPointer_ = false;
    pointerTimer_.stop();
    unsetCursor();
    menuBar()->show();
    if (fullScreen_) fullScreen_->setChecked(false);
  }
}

// The picture as large as the stage allows in its own proportion, centred; black around.
// Filling the screen it is fitted to the whole screen instead, so the menu bar coming down
// lies over its top rather than shrinking it.
void MainWindow::fitInside() {
  const QSize design = designSize();
  fittedTo_ = stage_->size();
  const bool whole = isFullScreen();
  const QSize room = whole ? size() : fittedTo_;
  const QPoint origin = whole ? -stage_->pos() : QPoint(0, 0);
  const DesignScale scale{fitFactor(design, room)};
  const QSize shown = scale.size(design);
  // The burn-in shift goes no further into the black bars than they are wide.
  const QPoint bars((room.width() - shown.width()) / 2, (room.height() - shown.height()) / 2);
  const QPoint shift(std::clamp(shift_.x, -bars.x(), bars.x()),
                     std::clamp(shift_.y, -bars.y(), bars.y()));
  inside_->setGeometry(QRect(origin + bars + shift, shown));
  dimmer_->setGeometry(inside_->geometry());
  dimmer_->raise();
  if (scale.factor == mirror_.scale().factor && mirror_.size() > 0) return;
  mirror_.setScale(scale);
  inside_->setScale(scale);
  for (ElementButton* b : buttons_) b->setScale(scale.factor);
}

void MainWindow::syncTitle() {
  const std::string& t = station_.title();
  if (titleShown_ && *titleShown_ == t) return;  // the title moves only with a load
  titleShown_ = t;
  setWindowTitle(
      QString::fromStdString(t.empty() ? ElementTable::window(WindowId::Tovarek2).title : t));
}

// Only what the last composition changed is repainted; a revision missed between two
// looks repaints the whole view. The lower panel covers the bottom of the view, so only
// what it leaves free is repainted. Scaled, only the changed part of the copy is scaled
// again.
void MainWindow::updateView() {
  const std::uint64_t revision = station_.view().windowSurfaceRevision();
  if (surfaceSeen_ == revision) return;
  const bool followsLastLook = surfaceSeen_ + 1 == revision;
  surfaceSeen_ = revision;
  QRect view(QPoint(0, 0), designSize());
  if (lowerPanel_ && lowerPanel_->visible) {
    const int panelTop = pixelRect(lowerPanel_->rect).top();
    if (panelTop > 0) view.setBottom(std::min(view.bottom(), panelTop - 1));
  }
  if (!followsLastLook) {
    inside_->pictureChanged({view});
    return;
  }
  std::vector<QRect> changed;
  for (const PixelRect& d : station_.view().damage())
    if (const QRect r = QRect(d.left, d.top, d.width, d.height) & view; !r.isEmpty())
      changed.push_back(r);
  if (!changed.empty()) inside_->pictureChanged(changed);
}

void MainWindow::setAsleep(bool asleep) {
  if (asleep == asleep_) return;
  asleep_ = asleep;
  inside_->setVisible(!asleep);
  if (!asleep) syncAll();
}

void MainWindow::setBrightness(int percent) {
  const int alpha = 255 * (100 - std::clamp(percent, 0, 100)) / 100;
  // Set on every wake; only a change repaints, as the picture under the veil repaints too.
  if (alpha == darkness_) return;
  darkness_ = alpha;
  static_cast<Dimmer*>(dimmer_)->setDarkness(alpha);
  dimmer_->setVisible(alpha > 0);
}

void MainWindow::setPixelShift(PixelShift shift) {
  if (shift == shift_) return;
  shift_ = shift;
  fitInside();
}

QPixmap MainWindow::shownPicture() const {
  return stage_->grab(inside_->geometry());
}

int MainWindow::sync() {
  if (stage_->size() != fittedTo_) fitInside();
  // The title is the window's, not the screen's: it follows a change of station even then.
  syncTitle();
  // A sleeping screen draws nothing at all; waking draws everything.
  if (asleep_) return 0;
  updateView();
  return mirror_.sync(station_.elements().changes());
}

void MainWindow::syncAll() {
  syncTitle();
  surfaceSeen_ = ~std::uint64_t{0};
  inside_->renewAll();
  mirror_.syncAll();
}

QWidget* MainWindow::elementWidget(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The station decides: closing the main window ends the program.
  event->ignore();
  if (actions_.closeRequested) actions_.closeRequested();
}
