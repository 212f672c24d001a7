// Built in the ThreadSanitizer preset only, and expected to fail there: a window test
// slot with a data race of its own. It shows that the suppressions for Qt's and the
// system's libraries leave a race in our code reported, even under QtTest.

#include <QTest>
#include <thread>

class RacyWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void unsynchronisedWritesFromTwoThreads() {
        int shared = 0;
        std::thread other([&shared] { shared = 1; });
        shared = 2;
        other.join();
        QVERIFY(shared == 1 || shared == 2);
    }
};

QTEST_GUILESS_MAIN(RacyWindowTest)
#include "RacyWindowTest.moc"
