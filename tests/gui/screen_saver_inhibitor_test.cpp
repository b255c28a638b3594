/*
 * Tests ScreenSaverInhibitor against a private dbus-daemon started for each test, on which
 * FakeScreenSaver answers at the inhibitor's service name and path. The fixture starts the daemon,
 * reads the bus address it prints, and opens two named connections: one serves the fake and one is
 * handed to the inhibitor. Tests check that wanting the hold sends Inhibit once and that the
 * returned cookie goes back in UnInhibit. That release must happen when the hold is dropped, when
 * it was dropped before the reply, and when the inhibitor is destroyed. Without the service or a
 * bus, nothing is held.
 */
#include "gui/screen_saver_inhibitor.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>

namespace {

// A session bus of the test's own, with a stand-in for the desktop's screen saver service.
class FakeScreenSaver : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  // Records every method name; Inhibit keeps its arguments and is answered with cookie 42, and
  // UnInhibit records the cookie it is given. Returning true marks every message as handled,
  // including unknown members, which get no reply.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    calls.push_back(message.member());
    if (message.member() == "Inhibit") {
      arguments = message.arguments();
      connection.send(message.createReply(QVariant::fromValue(uint(42))));
    } else if (message.member() == "UnInhibit") {
      released.push_back(message.arguments().value(0).toUInt());
      connection.send(message.createReply());
    }
    return true;
  }
  QStringList calls;
  QVariantList arguments;
  QList<uint> released;
};

struct PrivateBus : ::testing::Test {
  QProcess daemon;
  QString address;

  void SetUp() override {
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // Without the daemon binary the test is skipped rather than failed.
    if (!daemon.waitForStarted(5000)) GTEST_SKIP() << "no dbus-daemon";
    // With --print-address the daemon writes its address as its first output line; waiting for a
    // whole line keeps a partial address from being read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 5000));
    address = QString::fromUtf8(daemon.readLine()).trimmed();
  }
  void TearDown() override {
    // Qt keeps named connections until they are disconnected and returns an existing one for a
    // reused name, so both are dropped for the next test to connect afresh.
    QDBusConnection::disconnectFromBus("service");
    QDBusConnection::disconnectFromBus("program");
    daemon.kill();
    daemon.waitForFinished(5000);
  }
  // The returned connection need not be kept, as the named connection stays open until TearDown.
  QDBusConnection serve(FakeScreenSaver* fake) {
    QDBusConnection service = QDBusConnection::connectToBus(address, "service");
    EXPECT_TRUE(service.isConnected());
    EXPECT_TRUE(service.registerService(ScreenSaverInhibitor::kService));
    EXPECT_TRUE(service.registerVirtualObject(ScreenSaverInhibitor::kPath, fake));
    return service;
  }
  QDBusConnection program() { return QDBusConnection::connectToBus(address, "program"); }
};

TEST_F(PrivateBus, HeldThroughTheServiceAndReleasedWithItsCookie) {
  FakeScreenSaver fake;
  serve(&fake);
  ScreenSaverInhibitor inhibitor(program());
  inhibitor.setWanted(true);
  EXPECT_EQ(inhibitor.holding(), ScreenSaverInhibitor::Way::DBus);
  // The Inhibit reply arrives asynchronously: holding already reports DBus while the cookie is
  // still unknown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor.cookie().has_value(); }, 5000));
  EXPECT_EQ(*inhibitor.cookie(), 42u);
  ASSERT_EQ(fake.arguments.size(), 2);
  // The first of the two Inhibit arguments is the application name the inhibitor sends.
  EXPECT_EQ(fake.arguments[0].toString(), "Tovarek2");
  inhibitor.setWanted(true);  // still fullscreen: nothing more is asked
  inhibitor.setWanted(false);
  EXPECT_EQ(inhibitor.holding(), ScreenSaverInhibitor::Way::None);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.released.isEmpty(); }, 5000));
  EXPECT_EQ(fake.released, QList<uint>{42});
  EXPECT_EQ(fake.calls, (QStringList{"Inhibit", "UnInhibit"}));
}

// Fullscreen left again before the service answered: the hold is let go once it comes.
TEST_F(PrivateBus, LetGoBeforeTheServiceAnsweredIsReleasedWhenItDoes) {
  FakeScreenSaver fake;
  serve(&fake);
  ScreenSaverInhibitor inhibitor(program());
  inhibitor.setWanted(true);
  inhibitor.setWanted(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.released.isEmpty(); }, 5000));
  EXPECT_EQ(fake.released, QList<uint>{42});
  EXPECT_EQ(inhibitor.holding(), ScreenSaverInhibitor::Way::None);
}

TEST_F(PrivateBus, AnInhibitorThatGoesReleasesItsHold) {
  FakeScreenSaver fake;
  serve(&fake);
  {
    ScreenSaverInhibitor inhibitor(program());
    inhibitor.setWanted(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor.cookie().has_value(); }, 5000));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.released.isEmpty(); }, 5000));
  EXPECT_EQ(fake.released, QList<uint>{42});
}

// A bus without the service, and no bus at all, on a platform without X: nothing holds.
TEST_F(PrivateBus, WithoutTheServiceOrAnXServerNothingIsHeld) {
  ScreenSaverInhibitor onBus(program());
  onBus.setWanted(true);
  EXPECT_TRUE(onBus.wanted());
  EXPECT_EQ(onBus.holding(), ScreenSaverInhibitor::Way::None);
  // A connection under a name never opened is not connected, so this inhibitor has no bus to use.
  ScreenSaverInhibitor noBus(QDBusConnection(QStringLiteral("no such bus")));
  noBus.setWanted(true);
  EXPECT_EQ(noBus.holding(), ScreenSaverInhibitor::Way::None);
}

}  // namespace
