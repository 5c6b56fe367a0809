#pragma once
// For as long as it lives, every write of this process to a file fails part-way, exactly as on a full
// disk: a file-size limit of 0 bytes (which holds for the superuser too), with the signal that the
// limit would send ignored so that the write reports the failure instead.
#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

class FullStorage {
public:
    FullStorage() {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = _saved;
        none.rlim_cur = 0;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    ~FullStorage() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _handler);
    }
    FullStorage(const FullStorage&) = delete;
    FullStorage& operator=(const FullStorage&) = delete;

private:
    rlimit _saved{};
    void (*_handler)(int) = nullptr;
};
