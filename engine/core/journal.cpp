/*
 * Hands notices to subscribed listeners at once, in subscription order, stamped with the clock's
 * frame number or 0 without a clock. JournalCapture is one such listener, storing copies until its
 * destructor unsubscribes it, so the journal must outlive it.
 */
#include "engine/core/journal.h"

#include "engine/core/time.h"

namespace eng {

int Journal::subscribe(Listener l) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(l)});
    return id;
}

void Journal::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Journal::notice(const std::string& kind, nlohmann::ordered_json fields) {
    if (listeners_.empty()) return;
    Notice n{time_ ? time_->frameCount : 0, kind, std::move(fields)};
    // A listener may subscribe or unsubscribe while being called, so the loop runs over a copy;
    // one removed midway still gets this notice.
    auto snapshot = listeners_;
    for (auto& entry : snapshot) entry.fn(n);
}

JournalCapture::JournalCapture(Journal& journal) : journal_(journal) {
    id_ = journal_.subscribe([this](const Notice& n) { notices_.push_back(n); });
}

JournalCapture::~JournalCapture() { journal_.unsubscribe(id_); }

std::vector<Notice> JournalCapture::ofKind(const std::string& kind) const {
    std::vector<Notice> out;
    for (auto& n : notices_)
        if (n.kind == kind) out.push_back(n);
    return out;
}

}  // namespace eng
