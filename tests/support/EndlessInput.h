// An input that starts with some text and then goes on with one byte, as /dev/zero does or a
// file without line ends, up to a limit (so a reader that never stops still ends the test). It
// counts what was taken from it.
#pragma once

#include <algorithm>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string>

namespace testing_support {

class EndlessInput : public std::streambuf {
public:
    EndlessInput(std::string start, char fill, size_t limit) : start_(std::move(start)), fill_(fill), limit_(limit) {}
    size_t Served() const { return served_; }

protected:
    int_type underflow() override {
        if (served_ >= limit_) return traits_type::eof();
        const size_t n = std::min(sizeof buffer_, limit_ - served_);
        for (size_t i = 0; i < n; ++i) buffer_[i] = served_ + i < start_.size() ? start_[served_ + i] : fill_;
        served_ += n;
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::string start_;
    char fill_;
    size_t limit_, served_ = 0;
    char buffer_[4096];
};

}  // namespace testing_support
