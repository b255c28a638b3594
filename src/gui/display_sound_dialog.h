#pragma once
// The window 表示と音…: the person at the screen sets each kind of sound's volume and mute
// under the master's, the quiet hours, the hours the screen sleeps, the night's brightness
// and the burn-in shift. It is the desktop's own window, not one of the station's: it
// edits a copy of the remembered settings and hands every change at once to `changed`,
// which applies and remembers it. Not modal; the station runs on behind it. UI thread only.
#include <QDialog>
#include <array>
#include <functional>

#include "gui/desktop_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTimeEdit;

class DisplaySoundDialog : public QDialog {
 public:
  DisplaySoundDialog(const DesktopSettings& settings,
                     std::function<void(const DesktopSettings&)> changed, QWidget* parent);

  // Shows settings changed elsewhere (the + and - keys, M) without calling `changed`.
  void reflect(const DesktopSettings& settings);
  const DesktopSettings& settings() const { return settings_; }

  // The controls, by kind of sound; the master's is kMaster.
  static constexpr int kMaster = kSoundKinds;
  QSlider* volume(int kind) const { return volumes_[static_cast<std::size_t>(kind)]; }
  QCheckBox* mute(int kind) const { return mutes_[static_cast<std::size_t>(kind)]; }
  QCheckBox* quietHours() const { return quietHours_; }
  QTimeEdit* quietFrom() const { return quietFrom_; }
  QTimeEdit* quietTo() const { return quietTo_; }
  QComboBox* quietMode() const { return quietMode_; }
  QComboBox* screenSleep() const { return screenSleep_; }
  QTimeEdit* screenOffFrom() const { return screenOffFrom_; }
  QTimeEdit* screenOffTo() const { return screenOffTo_; }
  QSlider* nightBrightness() const { return nightBrightness_; }
  QCheckBox* pixelShift() const { return pixelShift_; }

 private:
  void fill();
  void take();
  void enableHours();

  DesktopSettings settings_;
  std::function<void(const DesktopSettings&)> changed_;
  bool filling_ = false;
  std::array<QSlider*, kSoundKinds + 1> volumes_{};
  std::array<QLabel*, kSoundKinds + 1> percents_{};
  std::array<QCheckBox*, kSoundKinds + 1> mutes_{};
  QCheckBox* quietHours_ = nullptr;
  QTimeEdit* quietFrom_ = nullptr;
  QTimeEdit* quietTo_ = nullptr;
  QComboBox* quietMode_ = nullptr;
  QComboBox* screenSleep_ = nullptr;
  QTimeEdit* screenOffFrom_ = nullptr;
  QTimeEdit* screenOffTo_ = nullptr;
  QSlider* nightBrightness_ = nullptr;
  QLabel* nightPercent_ = nullptr;
  QCheckBox* pixelShift_ = nullptr;
};
