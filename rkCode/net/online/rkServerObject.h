#pragma once

#include "platform/matchmaking/Browser.h"
#include "rkCode/net/rkServerEntry.h"

namespace C4 {

/// A browsed server as scripts see it. Once the browser has deleted the server, it answers the defaults.
class ServerObject : public LinkTarget {
public:
    /// `browser` outlives this object.
    ServerObject(matchmaking::Browser& browser, matchmaking::Server& server, bool lan)
        : browser_(browser), server_(&server), lan_(lan) {}

    /// Null until the first news of the server, and without a network manager.
    ServerEntry* GetServerInfo() const { return entry_; }
    bool LanServer() const { return lan_; }
    bool UpdateServer() { return server_ && browser_.Update(*server_); }
    /// In milliseconds; 0 when unknown.
    Milliseconds GetPing() const;

    /// A missing key is 0, or "<error>".
    int GetInteger(std::string_view key) const;
    String GetString(std::string_view key) const;

    /// The server has answered. True the first time, when its entry is made from what it said.
    bool NoteUpdate();
    /// The server has not answered; it gets an entry all the same.
    void NoteFailure();

private:
    std::optional<std::string_view> FindValue(std::string_view key) const;
    void MakeEntry();

    matchmaking::Browser& browser_;
    Link<matchmaking::Server> server_;
    bool lan_;
    bool updated_ = false;
    Link<ServerEntry> entry_;
};

} // namespace C4
