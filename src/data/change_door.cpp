#include "data/change_door.h"

namespace door {

namespace {

bool keep(Plan& plan, std::optional<Image> image) {
    if (!image) return false;
    // A file touched twice in one plan keeps the image of its first touch:
    // that is what it held before the change.
    for (const Image& im : plan.images)
        if (im.name == image->name) return true;
    plan.images.push_back(std::move(*image));
    return true;
}

}  // namespace

bool replace_whole(Plan& plan, const Places& places, const std::string& name, std::string_view bytes) {
    if (!keep(plan, changelog::keep_whole(places, name))) return false;
    Write w;
    w.name = name;
    w.bytes = std::string(bytes);
    w.size = bytes.size();
    w.whole = true;
    plan.writes.push_back(std::move(w));
    return true;
}

bool append(Plan& plan, const Places& places, const std::string& name, std::string_view bytes) {
    auto image = changelog::keep_grown(places, name);
    if (!image) return false;
    const std::uint64_t at = image->size;
    if (!keep(plan, std::move(image))) return false;
    Write w;
    w.name = name;
    w.offset = at;
    w.bytes = std::string(bytes);
    w.size = at + bytes.size();
    plan.writes.push_back(std::move(w));
    return true;
}

bool remove(Plan& plan, const Places& places, const std::string& name) {
    if (!keep(plan, changelog::keep_whole(places, name))) return false;
    Write w;
    w.name = name;
    w.remove = true;
    plan.writes.push_back(std::move(w));
    return true;
}

Result commit(const Places& places, Plan& plan, const std::string& when) {
    changelog::Entry entry;
    entry.when = when;
    entry.description = changelog::one_line(plan.description);
    entry.images = plan.images;
    Result r;
    switch (changelog::make_quick(places, entry, plan.writes)) {
    case changelog::Quick::Made:
        r.outcome = Outcome::Made;
        r.number = entry.number;
        break;
    case changelog::Quick::NotTaken: r.outcome = Outcome::Refused; break;
    case changelog::Quick::Failed: r.outcome = Outcome::Failed; break;
    }
    return r;
}

}  // namespace door
