// Where replays are kept, how they are named, written and read.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "app/replay.h"

constexpr int KEPT_REPLAYS = 50;  // the game keeps the last this many
constexpr const char* REPLAY_EXTENSION = ".replay";

// $XDG_DATA_HOME/galvein/replays, or ~/.local/share/galvein/replays when
// XDG_DATA_HOME is unset or not an absolute path; "" when HOME is not one
// either.
std::string ReplayFolder();
// A fighter as file names write it: "bakuzan" ... "asshuku", "boss".
const char* FighterFileName(int charId);
// "2025-06-01_18-30-05_bakuzan-vs-ninja.replay": the local time given (the
// wall clock names the file and never enters the bout), then the fighters;
// "..._training-bakuzan-vs-ninja.replay" for a training session.
std::string ReplayFileName(const ReplayHeader& header, std::time_t when);
// True for a name ReplayFileName gives (with or without a "-2" ... before
// the extension): the only files the game ever deletes.
bool IsDatedReplayName(const std::string& name);

// Writes the bytes to a temporary file in the same folder and renames it
// over the path (replacing what is there), so that nobody ever reads half a
// file; creates the folders.
// False, with one line in *error, on any failure (the temporary file is
// removed), and for no bytes at all: a file is never emptied.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error);
// Writes the bytes under a name no file has at the moment it is written:
// `name` in the folder, else the first free of name-2, name-3 ... before its
// extension. Nothing is ever replaced, whoever else writes there at the same
// time: the file is written whole under a temporary name, then given the
// free name by a rename that refuses to replace. *path is the name taken.
// False, with one line in *error, on any failure.
bool WriteNewFile(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes,
                  std::string* path, std::string* error);
// Deletes the oldest dated replays of the folder until `keep` are left.
void PruneReplays(const std::string& folder, int keep);
// The newest dated replay of the folder; "" when there is none.
std::string NewestReplay(const std::string& folder);
// Reads and decodes a file. False, with one line in *why, when it cannot be
// read or is refused.
bool ReadReplayFile(const std::string& path, Replay* replay, std::string* why);

// The game's side of a finished recording: writes it into the replay folder
// under a new name and keeps the last KEPT_REPLAYS. A failure costs one line
// on stderr and nothing else: the game plays on. Clears `finished`.
void KeepFinishedReplay();
