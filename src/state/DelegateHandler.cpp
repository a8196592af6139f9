/*
 * Keeps each event's subscribers in a list that is never edited once published: a change copies
 * it, alters the copy and swaps that in.
 */
#include "state/DelegateHandler.h"

DelegateHandler::Event DelegateHandler::onInternet;
DelegateHandler::Event DelegateHandler::offInternet;

void DelegateHandler::Event::subscribe(const void* owner, std::function<void()> fn) {
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto grown = std::make_shared<List>(*old);
        // Copied, not moved, because a lost swap reloads `old` and builds the list again.
        grown->push_back({owner, fn});
        next = std::move(grown);
    } while (!list_.compare_exchange_weak(old, next));
}

void DelegateHandler::Event::unsubscribe(const void* owner) {
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto shrunk = std::make_shared<List>(*old);
        for (auto it = shrunk->rbegin(); it != shrunk->rend(); ++it)
            if (it->owner == owner) {
                // Searches from the back: removing A from A, B, A leaves A, B.
                shrunk->erase(std::next(it).base());
                break;
            }
        next = std::move(shrunk);
    } while (!list_.compare_exchange_weak(old, next));
}

void DelegateHandler::Event::raise() const {
    // Holding this list means that changes made by a callback first count at the next raise.
    std::shared_ptr<const List> now = list_.load();
    for (const Subscriber& s : *now) s.fn();
}

size_t DelegateHandler::Event::size() const {
    return list_.load()->size();
}

void DelegateHandler::on() {
    onInternet.raise();
}

void DelegateHandler::off() {
    offInternet.raise();
}
