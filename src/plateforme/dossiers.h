#pragma once

#include <string>

// The user's own folders, as each system names them.
//
// Decides: where a player's screenshots go.
// Systems: Linux and the like (XDG's user-dirs.dirs, HOME), Windows (the user's profile).
// Never: the current folder (a source tree, an install folder), or a folder made but the last
// level of one the user named.
namespace tamsel::interne
{

// The folder screenshots go into: the user's pictures folder, XDG_PICTURES_DIR of
// user-dirs.dirs (in XDG_CONFIG_HOME, else ~/.config) made where it is missing, or ~/Pictures
// where user-dirs.dirs names none, on Linux and the like; the Pictures folder of the user's
// profile on Windows. Where that is not a folder, the home folder (HOME; USERPROFILE on
// Windows), never the current one, and `avis` a line for the player where the settings named
// a folder that cannot be used, and why; "" where there is no home folder either, `avis`
// saying so. `avis` is "" where there is nothing to say.
std::string DossierImages(std::string &avis);

} // namespace tamsel::interne
