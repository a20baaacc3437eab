// A tiny HTTP server on 127.0.0.1 for the HTTP tests: one thread, one connection at a time.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// Serves canned replies from a background thread that accepts a connection, reads the request
// head, asks the handler for an answer by path, sends it and closes. The owner's thread only reads
// the port, the request count and the last head, the latter under a mutex. Every wait for input
// also watches a pipe, through which the destructor ends the thread.
class LocalHttpServer {
public:
    // Answers a request path with the whole raw reply; nullopt keeps the connection open
    // without ever answering.
    using Handler = std::function<std::optional<std::string>(const std::string& path)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler))
    {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one and tests running side by side do not
        // collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listenFd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::pipe(stopPipe_);
        // Started last, because serve() uses the listening socket and the pipe at once.
        thread_ = std::thread([this] { serve(); });
    }

    ~LocalHttpServer()
    {
        ::write(stopPipe_[1], "x", 1);
        // The byte written to the pipe is never read, so it stays readable and ends both the inner
        // and the outer wait. Only after the join may held_ be touched here, as serve() fills it
        // without a lock.
        thread_.join();
        for (int fd : held_) {
            ::close(fd);
        }
        ::close(listenFd_);
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Requests whose head has fully arrived.
    int requestCount() const { return requests_.load(); }
    std::string lastRequestHead() const
    {
        std::lock_guard lock(mutex_);
        return lastHead_;
    }

    // Each line in extraHeaders must end in "\r\n", because the blank line that closes the head
    // follows directly.
    static std::string reply(int status, const std::string& reason, const std::string& body,
                             const std::string& extraHeaders = "")
    {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
               extraHeaders + "\r\n" + body;
    }

private:
    // Waits for `fd` to be readable; false when the server is stopping.
    bool waitReadable(int fd)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        // Stopping wins even when `fd` is readable too.
        return (fds[1].revents & POLLIN) == 0;
    }

    void serve()
    {
        while (waitReadable(listenFd_)) {
            const int client = ::accept(listenFd_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            std::string head;
            char buffer[1024];
            // Searches all the text so far, since the blank line may be split between two reads.
            while (head.find("\r\n\r\n") == std::string::npos && waitReadable(client)) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                head.append(buffer, static_cast<std::size_t>(got));
            }
            {
                std::lock_guard lock(mutex_);
                lastHead_ = head;
            }
            // Counted after the head is stored, so a caller who sees the count rise also finds
            // that head.
            ++requests_;
            // For "GET /notice HTTP/1.1" the spaces are at 3 and 11, so the path is the 7
            // characters from position 4.
            const auto firstSpace = head.find(' ');
            const auto secondSpace = head.find(' ', firstSpace + 1);
            const std::string path =
                firstSpace == std::string::npos
                    ? std::string()
                    : head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            const std::optional<std::string> answer = handler_(path);
            if (!answer) {
                held_.push_back(client);
                continue;
            }
            std::size_t sent = 0;
            while (sent < answer->size()) {
                // MSG_NOSIGNAL turns a write to a closed connection into an error return;
                // otherwise SIGPIPE would end the test process.
                const ssize_t wrote =
                    ::send(client, answer->data() + sent, answer->size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) {
                    break;  // the client gave up, as it should on an oversized reply
                }
                sent += static_cast<std::size_t>(wrote);
            }
            ::close(client);
        }
    }

    Handler handler_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    std::vector<int> held_;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::string lastHead_;
};

}  // namespace engine::test
