// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the program's files with the disk prompts of a floppy installation.
#include <cstdint>
#include <string_view>

namespace vespra {

// The disks of a floppy installation; the retry prompt follows the label on the same line.
inline constexpr std::string_view kProgramDisk1 = "Program Disk 1.  ";
inline constexpr std::string_view kProgramDisk2 = "Program Disk 2.  ";
inline constexpr std::string_view kPictureDisk = "Picture Disk.  ";

// Open modes: 1 read a text file (stays open), 2 write a text file from empty (stays open);
// the negative modes only prove that the open works and close the file again.
constexpr int16_t kOpenRead = 1, kCheckRead = -1, kOpenWrite = 2, kCheckWrite = -2;

// Opens fileName as fileNumber. On failure beeps and names the file; running from a floppy
// (programPath "A:..." or "B:...") it asks for the disk and retries until the open works
// or the user presses Esc. Returns -1 when the file was opened (and, for a negative mode,
// closed again), 0 when the user gave up.
int16_t diskOpen(std::string_view diskLabel, std::string_view fileName, int16_t fileNumber,
                 int16_t mode);

// A file opened for writing that could not be completed (the disk filled up, or the new
// file could not take the old one's place): the same beep and lines as a failed open.
// Returns -1 when the user asks to try again (floppy starts only), 0 otherwise.
int16_t diskWriteFailed(std::string_view diskLabel, std::string_view fileName);

}  // namespace vespra
