/*
 * Turns the core's WindowSystem calls into records and runs them later from the Qt event loop, so
 * a hook never runs inside the core call that caused it. enqueue() posts at most one deliver() at
 * a time, guarded by posted_. deliver() passes each record, in order, to whichever hook is set and
 * then empties the queue.
 */
#include "gui/qt_window_system.h"

#include <QMetaObject>
#include <iostream>

void QtWindowSystem::windowChanged(WindowId window, WindowState state) {
  enqueue({Call::Kind::Window, window, state, {}, {}, 0});
}

void QtWindowSystem::bringForward(WindowId window) {
  enqueue({Call::Kind::Forward, window, WindowState::Shown, {}, {}, 0});
}

void QtWindowSystem::showError(ErrorKind kind, const std::string& message) {
  std::cerr << "tovarek2: " << message << std::endl;
  enqueue({Call::Kind::Error, WindowId::Tovarek2, WindowState::Unloaded, kind, message, 0});
}

void QtWindowSystem::endProgram(int status) {
  enqueue({Call::Kind::End, WindowId::Tovarek2, WindowState::Unloaded, {}, {}, status});
}

void QtWindowSystem::enqueue(Call call) {
  queue_.push_back(std::move(call));
  // Calls made before the loop runs share one posted delivery. posted_ is cleared when deliver()
  // starts, so a call queued during it posts another delivery, which then finds the queue empty.
  if (!posted_) {
    posted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { deliver(); }, Qt::QueuedConnection);
  }
}

void QtWindowSystem::deliver() {
  posted_ = false;
  // A hook may call back into the core and queue more; those run in this same round.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // Copied rather than referenced, because a hook that queues more can make queue_ reallocate
    // under the loop.
    const Call call = queue_[i];
    switch (call.kind) {
      case Call::Kind::Window:
        if (hooks_.windowChanged) hooks_.windowChanged(call.window, call.state);
        break;
      case Call::Kind::Forward:
        if (hooks_.bringForward) hooks_.bringForward(call.window);
        break;
      case Call::Kind::Error:
        if (hooks_.showError) hooks_.showError(call.error, call.message);
        break;
      case Call::Kind::End:
        if (hooks_.endProgram) hooks_.endProgram(call.status);
        break;
    }
  }
  queue_.clear();
}
