// The process's own connected sockets and what is at their far ends, read
// from its open descriptors: which display or bus it holds a connection to.
#pragma once

#include <string>
#include <vector>

namespace plat {

// The far end of a connected stream socket: a local socket's name (an
// abstract one led by '@'), or a TCP port.
struct Peer {
    int descriptor = -1;
    std::string localName;
    int port = -1;
};

std::vector<Peer> ConnectedPeers();

} // namespace plat
