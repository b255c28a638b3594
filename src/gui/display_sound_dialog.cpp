/*
 * Builds the non-modal settings window, fills its controls from a copy of DesktopSettings, and on
 * every user change copies all the controls back into that copy and passes it to `changed`. fill
 * and take are a pair. fill sets filling_ while it sets the controls, so the signals those calls
 * raise reach take and are dropped. Sound rows are indexed by SoundKind, with the master at
 * kMaster, one past the last kind. enableHours runs after both fill and take, so the time boxes
 * are live only when their setting uses them.
 */
#include "gui/display_sound_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QTime timeOf(int secondOfDay) {
  // The hour wraps at 24 so the QTime stays valid, and seconds are dropped. For example, 90000
  // seconds gives 01:00.
  return QTime(secondOfDay / 3600 % 24, secondOfDay / 60 % 60);
}

int secondOf(const QTime& t) {
  // This is the reverse of timeOf within one day. Seconds are always zero.
  return t.hour() * 3600 + t.minute() * 60;
}

QSlider* percentSlider(QWidget* parent, const QString& name) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(name);
  // The 0..100 range matches the percent values stored in DesktopSettings.
  s->setRange(0, 100);
  s->setSingleStep(1);
  s->setPageStep(10);
  s->setMinimumWidth(180);
  return s;
}

QTimeEdit* hourBox(QWidget* parent, const QString& name) {
  auto* t = new QTimeEdit(parent);
  t->setObjectName(name);
  // Hours and minutes only, the same precision the settings file keeps.
  t->setDisplayFormat("HH:mm");
  return t;
}

}  // namespace

DisplaySoundDialog::DisplaySoundDialog(const DesktopSettings& settings,
                                       std::function<void(const DesktopSettings&)> changed,
                                       QWidget* parent)
    : QDialog(parent), settings_(settings), changed_(std::move(changed)) {
  setObjectName("表示と音");
  setWindowTitle("表示と音");
  auto* layout = new QVBoxLayout(this);

  auto* sound = new QGroupBox("音量", this);
  auto* grid = new QGridLayout(sound);
  // Index i names a SoundKind for i below kSoundKinds, and the last entry is the master at
  // kMaster.
  const char* captions[kSoundKinds + 1] = {"案内放送", "発車ベル", "発車標の音", "環境音", "全体"};
  const char* names[kSoundKinds + 1] = {"announcement", "bell", "board", "ambient", "master"};
  for (int i = 0; i <= kSoundKinds; ++i) {
    // The master stands first, the kinds under it.
    const int row = i == kMaster ? 0 : i + 1;
    const auto k = static_cast<std::size_t>(i);
    grid->addWidget(new QLabel(captions[i], sound), row, 0);
    volumes_[k] = percentSlider(sound, QString("volume_%1").arg(names[i]));
    grid->addWidget(volumes_[k], row, 1);
    percents_[k] = new QLabel(sound);
    percents_[k]->setMinimumWidth(40);
    grid->addWidget(percents_[k], row, 2);
    mutes_[k] = new QCheckBox("消音", sound);
    mutes_[k]->setObjectName(QString("mute_%1").arg(names[i]));
    grid->addWidget(mutes_[k], row, 3);
  }
  layout->addWidget(sound);

  auto* quiet = new QGroupBox("静かな時間", this);
  auto* quietRow = new QHBoxLayout(quiet);
  quietHours_ = new QCheckBox("使う", quiet);
  quietHours_->setObjectName("quietHours");
  quietFrom_ = hourBox(quiet, "quietFrom");
  quietTo_ = hourBox(quiet, "quietTo");
  quietMode_ = new QComboBox(quiet);
  quietMode_->setObjectName("quietMode");
  // fill and take map item 0 to announcementsAndBells and item 1 to everything.
  quietMode_->addItem("案内放送とベルを消す");
  quietMode_->addItem("すべての音を消す");
  quietRow->addWidget(quietHours_);
  quietRow->addWidget(quietFrom_);
  quietRow->addWidget(new QLabel("から", quiet));
  quietRow->addWidget(quietTo_);
  quietRow->addWidget(new QLabel("まで", quiet));
  quietRow->addWidget(quietMode_);
  layout->addWidget(quiet);

  auto* screen = new QGroupBox("画面", this);
  auto* screenGrid = new QGridLayout(screen);
  screenSleep_ = new QComboBox(screen);
  screenSleep_->setObjectName("screenSleep");
  // fill and take cast this index to and from ScreenSleep, so the items must stay in that enum's
  // order.
  screenSleep_->addItem("画面を消さない");
  screenSleep_->addItem("決めた時間に画面を消す");
  screenSleep_->addItem("最終列車の発車から始発の入線まで画面を消す");
  screenOffFrom_ = hourBox(screen, "screenOffFrom");
  screenOffTo_ = hourBox(screen, "screenOffTo");
  auto* hours = new QHBoxLayout;
  hours->addWidget(screenOffFrom_);
  hours->addWidget(new QLabel("から", screen));
  hours->addWidget(screenOffTo_);
  hours->addWidget(new QLabel("まで", screen));
  hours->addStretch();
  screenGrid->addWidget(screenSleep_, 0, 0, 1, 3);
  screenGrid->addLayout(hours, 1, 0, 1, 3);
  screenGrid->addWidget(new QLabel("夜の明るさ", screen), 2, 0);
  nightBrightness_ = percentSlider(screen, "nightBrightness");
  screenGrid->addWidget(nightBrightness_, 2, 1);
  nightPercent_ = new QLabel(screen);
  nightPercent_->setMinimumWidth(40);
  screenGrid->addWidget(nightPercent_, 2, 2);
  pixelShift_ = new QCheckBox("焼き付き防止 (画面を毎分少しずつ動かす)", screen);
  pixelShift_->setObjectName("pixelShift");
  screenGrid->addWidget(pixelShift_, 3, 0, 1, 3);
  layout->addWidget(screen);

  // There is only Close, because every change has already been handed on. Closing undoes nothing.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText("閉じる");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // fill runs before the signals are connected, so the starting values raise no call to `changed`.
  fill();
  // Every control leads to take, which rereads the whole window.
  for (std::size_t k = 0; k <= kSoundKinds; ++k) {
    connect(volumes_[k], &QSlider::valueChanged, this, [this] { take(); });
    connect(mutes_[k], &QCheckBox::toggled, this, [this] { take(); });
  }
  for (QCheckBox* box : {quietHours_, pixelShift_})
    connect(box, &QCheckBox::toggled, this, [this] { take(); });
  for (QTimeEdit* edit : {quietFrom_, quietTo_, screenOffFrom_, screenOffTo_})
    connect(edit, &QTimeEdit::timeChanged, this, [this] { take(); });
  for (QComboBox* box : {quietMode_, screenSleep_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { take(); });
  connect(nightBrightness_, &QSlider::valueChanged, this, [this] { take(); });
}

void DisplaySoundDialog::reflect(const DesktopSettings& settings) {
  // The copy is replaced and the controls are set under filling_, so `changed` is not called back.
  settings_ = settings;
  fill();
}

// The controls show the settings; nothing is handed on while they are being set.
void DisplaySoundDialog::fill() {
  filling_ = true;
  for (std::size_t k = 0; k <= kSoundKinds; ++k) {
    const bool master = k == kMaster;
    volumes_[k]->setValue(master ? settings_.volume : settings_.kindVolume[k]);
    mutes_[k]->setChecked(master ? settings_.muted : settings_.kindMuted[k]);
    // The label takes the slider's value, which the slider keeps within 0..100.
    percents_[k]->setText(QString("%1%").arg(volumes_[k]->value()));
  }
  const HomeHours& h = settings_.home;
  quietHours_->setChecked(h.quietHours);
  quietFrom_->setTime(timeOf(h.quiet.fromSecond));
  quietTo_->setTime(timeOf(h.quiet.toSecond));
  quietMode_->setCurrentIndex(h.quietMode == QuietMode::everything ? 1 : 0);
  // This relies on the combo items following ScreenSleep's order.
  screenSleep_->setCurrentIndex(static_cast<int>(h.screenSleep));
  screenOffFrom_->setTime(timeOf(h.screenOff.fromSecond));
  screenOffTo_->setTime(timeOf(h.screenOff.toSecond));
  nightBrightness_->setValue(h.nightBrightness);
  nightPercent_->setText(QString("%1%").arg(h.nightBrightness));
  pixelShift_->setChecked(h.pixelShift);
  enableHours();
  filling_ = false;
}

// What the controls say becomes the settings, and is handed on at once.
void DisplaySoundDialog::take() {
  // Ignored while fill is setting the controls, since each set raises one of the connected
  // signals.
  if (filling_) return;
  for (std::size_t k = 0; k <= kSoundKinds; ++k) {
    // Every row is reread, not only the one that changed, so the copy always matches the whole
    // window.
    const int v = volumes_[k]->value();
    const bool m = mutes_[k]->isChecked();
    percents_[k]->setText(QString("%1%").arg(v));
    if (k == kMaster) {
      settings_.volume = v;
      settings_.muted = m;
    } else {
      settings_.kindVolume[k] = v;
      settings_.kindMuted[k] = m;
    }
  }
  HomeHours& h = settings_.home;
  h.quietHours = quietHours_->isChecked();
  h.quiet = {secondOf(quietFrom_->time()), secondOf(quietTo_->time())};
  h.quietMode =
      quietMode_->currentIndex() == 1 ? QuietMode::everything : QuietMode::announcementsAndBells;
  h.screenSleep = static_cast<ScreenSleep>(screenSleep_->currentIndex());
  h.screenOff = {secondOf(screenOffFrom_->time()), secondOf(screenOffTo_->time())};
  h.nightBrightness = nightBrightness_->value();
  nightPercent_->setText(QString("%1%").arg(h.nightBrightness));
  h.pixelShift = pixelShift_->isChecked();
  enableHours();
  // With no callback given, only the copy is updated.
  if (changed_) changed_(settings_);
}

// Hours are set only where they count.
void DisplaySoundDialog::enableHours() {
  // The quiet times and mode can be changed only while quiet hours are on, and the screen-off
  // times only when setHours is chosen.
  for (QWidget* w : std::initializer_list<QWidget*>{quietFrom_, quietTo_, quietMode_})
    w->setEnabled(quietHours_->isChecked());
  const bool setHours = screenSleep_->currentIndex() == static_cast<int>(ScreenSleep::setHours);
  screenOffFrom_->setEnabled(setHours);
  screenOffTo_->setEnabled(setHours);
}
