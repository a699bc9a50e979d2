#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the play-throughs against the development server share.

// A device on which a grown-up already agreed and allowed interest-based adverts, so the consent
// gate lets the game start at once.
void giveConsent(const std::filesystem::path& dataDir);

// The game pointed at the development server at `base`, with no rating prompt (a second start on
// the same device may ask for one; these runs are about the services), then `more`.
std::vector<std::string> serviceArgs(const std::string& base, const std::vector<std::string>& more = {});

// The base address of a development server that has gone: the port answers nothing.
std::string deadBaseUrl();
