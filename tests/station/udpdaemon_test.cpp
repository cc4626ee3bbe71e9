// The Decode datagram the tests build is what WSJT-X sends: WSJT-X's own udp_daemon, on a free
// loopback port, reads it as the decode it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "spots/decodetext.h"
#include "station/wsjtxmessage.h"
#include "tests/rotator/freeport.h"
#include "tests/station/wsjtxdatagram.h"

extern char** environ;

namespace {

TEST(UdpDaemon, ReadsTheTestsDecodeAsWsjtxDoesAndItIsASpotAtItsGrid) {
    const std::vector<std::byte> datagram = wsjtxtest::Decode("CQ DL1ABC JO62");
    const int port = testport::FreePort();
    ASSERT_GT(port, 0);
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    const std::string portText = std::to_string(port);
    char* argv[] = {const_cast<char*>(UDP_DAEMON_PATH), const_cast<char*>("-p"),
                    const_cast<char*>(portText.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, UDP_DAEMON_PATH, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in to = testport::Loopback(port);
    std::string seen;
    // The decode's line whole, up to its end.
    const auto decoded = [&seen] {
        const std::size_t at = seen.find("Decoded ");
        return at != std::string::npos && seen.find('\n', at) != std::string::npos;
    };
    // Sent again until the daemon, which may still be starting, has read it; each time its
    // output is awaited for up to 200 ms, at most 50 times.
    for (int i = 0; i < 50 && !decoded(); ++i) {
        sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, 200) != 1) continue;
        char piece[4096];
        const ssize_t n = read(out[0], piece, sizeof piece);
        if (n <= 0) break;  // the daemon has ended
        seen.append(piece, std::size_t(n));
    }
    close(fd);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    EXPECT_NE(seen.find("Decoded CQ DL1ABC JO62"), std::string::npos) << seen;
    EXPECT_NE(seen.find("snr: -12 Dt: 0.2 Df: 1500"), std::string::npos) << seen;

    // The same datagram read here: a spot of DL1ABC at JO62 itself.
    const station::WsjtxMessage m = station::ParseWsjtxMessage(datagram);
    ASSERT_EQ(m.Kind, station::WsjtxKind::Decode);
    const auto spot =
        spots::DecodeSpot(m.Decode.Message, m.Decode.TimeMs, (14074000 + m.Decode.DeltaHz) / 1000.0,
                          m.Decode.Snr, m.Decode.Id);
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->Dx, "DL1ABC");
    EXPECT_EQ(spot->Grid, "JO62");
    EXPECT_EQ(spots::SpotTarget(*spot), "JO62");
    EXPECT_EQ(spot->Utc, "1234");
    EXPECT_EQ(spot->KhzText, "14075.5");
    EXPECT_EQ(spot->Source, spots::SpotSource::Wsjtx);
    EXPECT_TRUE(spot->Cq);
}

}  // namespace
