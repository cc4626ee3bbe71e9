// The cluster connection against a node of our own on loopback: the login on each prompt, the
// spots it replays, a drop and the reconnection, and what the strip is told.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "spots/clusterclient.h"
#include "tests/spots/clusternode.h"

namespace {

constexpr int kBoundMs = 10000;
const QByteArray kSpot =
    "DX de DL1ABC:    14025.0  W1AW         CW 599 up 2                    1234Z JO62\a\a\r\n";

struct Received {
    std::vector<spots::Spot> Spots;
    QStringList Status;
    explicit Received(ClusterClient& client) {
        QObject::connect(&client, &ClusterClient::SpotReceived,
                         [this](const spots::Spot& s) { Spots.push_back(s); });
        QObject::connect(&client, &ClusterClient::StatusChanged,
                         [this](const QString& s) { Status << s; });
    }
};

TEST(Cluster, LogsInOnEachPromptAndReadsTheSpots) {
    for (const QByteArray& prompt :
         {QByteArray("\xff\xfb\x01Hello from GB7DJK\r\n\r\nlogin: "),
          QByteArray("AR-Cluster\r\nPlease enter your call: "), QByteArray("call: "),
          QByteArray()}) {  // a node that asks nothing
        ClusterNode node(prompt);
        ClusterClient client;
        Received got(client);
        ASSERT_EQ(client.Connect("127.0.0.1", node.Port(), "dl9xyz"), QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return node.Received.contains("\n"); }, kBoundMs))
            << prompt.constData();
        EXPECT_EQ(node.Received, "DL9XYZ\r\n") << prompt.constData();
        node.Send("DL9XYZ de GB7DJK 28-Dec-2026 1230Z dxspider >\r\n" + kSpot);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !got.Spots.empty(); }, kBoundMs));
        EXPECT_EQ(got.Spots.front().Dx, "W1AW");
        EXPECT_EQ(got.Spots.size(), 1u);
        EXPECT_TRUE(got.Status.contains(
            QStringLiteral("Cluster 127.0.0.1:%1: verbunden").arg(node.Port())));
        client.Disconnect();
        EXPECT_TRUE(got.Status.back().endsWith(": getrennt"));
    }
}

TEST(Cluster, ReconnectsAfterADropAndSaysSoInTheStrip) {
    ClusterNode node("login: ");
    ClusterClient client;
    Received got(client);
    ASSERT_EQ(client.Connect("127.0.0.1", node.Port(), "DL9XYZ"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return node.Received == "DL9XYZ\r\n"; }, kBoundMs));
    node.Send(kSpot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.Spots.size() == 1; }, kBoundMs));
    node.Drop();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !got.Status.isEmpty() && got.Status.back().contains("neuer Versuch in 5 s"); },
        kBoundMs))
        << got.Status.join('\n').toStdString();
    // The first retry comes after its 5 s and logs in again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return node.Connections == 2 && node.Open(); }, kBoundMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return node.Received == "DL9XYZ\r\nDL9XYZ\r\n"; }, kBoundMs));
    node.Send(kSpot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.Spots.size() == 2; }, kBoundMs));
    client.Disconnect();
    EXPECT_FALSE(client.Active());
}

// A node that answers the login with a line and hangs up has not taken it: each try waits longer,
// so it is not asked every 5 s for ever.
TEST(Cluster, ANodeThatTurnsTheLoginAwayIsAskedLessAndLessOften) {
    ClusterNode node("login: ");
    ClusterClient client;
    Received got(client);
    ASSERT_EQ(client.Connect("127.0.0.1", node.Port(), "DL9XYZ"), QString());
    for (const int wait : {5, 10}) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return node.Received.endsWith("DL9XYZ\r\n"); }, kBoundMs));
        node.Received.clear();
        node.Send("Sorry DL9XYZ is already connected\r\n");
        node.Hangup();
        const QString next = QStringLiteral("neuer Versuch in %1 s").arg(wait);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !got.Status.isEmpty() && got.Status.back().contains("neuer Versuch"); },
            kBoundMs));
        EXPECT_TRUE(got.Status.back().endsWith(next)) << got.Status.back().toStdString();
        got.Status.clear();
    }
    client.Disconnect();
}

// Another node while the last one's retry waits (the settings changed): that retry is over, and a
// drop of the new node is said and retried as any other.
TEST(Cluster, ConnectingAnewEndsTheWaitForTheNodeBefore) {
    int gonePort = 0;
    {
        ClusterNode gone("");
        gonePort = gone.Port();
    }
    ClusterNode node("login: ");
    ClusterClient client;
    Received got(client);
    ASSERT_EQ(client.Connect("127.0.0.1", gonePort, "DL9XYZ"), QString());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !got.Status.isEmpty() && got.Status.back().contains("neuer Versuch"); },
        kBoundMs));
    ASSERT_EQ(client.Connect("127.0.0.1", node.Port(), "DL9XYZ"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return node.Received == "DL9XYZ\r\n"; }, kBoundMs));
    got.Status.clear();
    node.Drop();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !got.Status.isEmpty() && got.Status.back().contains("neuer Versuch"); },
        kBoundMs))
        << got.Status.join('\n').toStdString();
    EXPECT_EQ(node.Connections, 1);
    client.Disconnect();
}

TEST(Cluster, ANodeThatIsNotThereIsRetriedWithoutABox) {
    int port = 0;
    {
        ClusterNode gone("");
        port = gone.Port();
    }
    ClusterClient client;
    Received got(client);
    ASSERT_EQ(client.Connect("127.0.0.1", port, "DL9XYZ"), QString());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !got.Status.isEmpty() && got.Status.back().contains("neuer Versuch"); },
        kBoundMs));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    client.Disconnect();
}

}  // namespace
