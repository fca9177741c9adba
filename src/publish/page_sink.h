// Where a page's bytes go as they are made: into a file of the new site (see
// publish/site_dir.h), or into a string for a test. A page is handed over in
// pieces, so no page, however long, is ever held whole.
#pragma once

#include <string>
#include <string_view>

namespace publish {

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void put(std::string_view bytes) = 0;
    PageSink& operator<<(std::string_view bytes) {
        put(bytes);
        return *this;
    }
};

// The pieces kept in one string.
class StringSink : public PageSink {
public:
    void put(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace publish
