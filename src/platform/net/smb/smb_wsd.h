// The computers that answer a WS-Discovery probe: how current Windows machines and many
// NAS boxes make their SMB shares known, since they neither browse nor announce over
// DNS-SD.
//
// The probe is bounded: one multicast to 239.255.255.250:3702, then answers are read for
// at most wsdProbeMs and no more than wsdMaxAnswers of them. Answers come from anyone on
// the network: only those that relate to our probe and describe a computer count, and a
// host named in them becomes a server name only when it passes IsAnnouncedServerName.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int wsdProbeMs = 3000;
inline constexpr std::size_t wsdMaxAnswers = 64;

// The answering computers' host names, in the order the answers came; a computer that
// answers twice comes twice. Blocks the calling thread (a worker, never the
// user-interface thread) for wsdProbeMs, or until wsdMaxAnswers answers have come.
std::vector<std::u16string> WsdSmbServers();

// The hosts that one answer (a ProbeMatches message) names for the probe `messageId`:
// the host part of each transport address of a match that is a computer, where it is a
// plain host name. Empty for any other message.
std::vector<std::string> WsdAnsweredHosts(std::string_view answer, std::string_view messageId);
