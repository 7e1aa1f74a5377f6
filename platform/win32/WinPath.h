// Program paths are Windows paths (drive letters, backslashes, names that
// ignore case). This is the one place that maps them to host paths and back:
// drive Z: is the host root; every other drive is a folder under
// $KAPVIEWER_DRIVES (default $XDG_DATA_HOME/kapviewer/drives/<letter>), made
// on first use. Every file function of the platform goes through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct stat;

// A program path ("C:\kap\job\a.kqp", "..\x", "a.txt", "\\server\share" is
// not supported) as the host path to use. Relative paths stay relative, with
// their separators turned. Where an exact host name is missing, a name that
// differs only in case is taken instead, component by component.
std::string KvToHostPath(const char* pszProgramPath);
// The same, and what the host said of the path it gives when the conversion
// had to look at that very path, so that a caller about to look at the file
// needs no look of its own: iLooked is 1 when lstat found it (*pLinkStatus
// then holds what it said; a link is not followed), minus the errno when
// lstat did not find it, 0 without a look at it.
// pbFolderThere, when given, tells whether the conversion looked at the
// folder that holds the path's last name and found a folder there (no link):
// a missing file's error needs no look of its own at that folder then.
std::string KvToHostPath(const char* pszProgramPath, struct stat* pLinkStatus, int& iLooked,
                         bool* pbFolderThere = nullptr);

// This process's id as getpid gives it, without a system call each time:
// the watches of this layer ask it on every look to tell a forked copy
// from the process that made them.
int KvThisProcessId();

// A host path entering the program (command line, file dialog, drag and
// drop) in its program form: under a drive folder it becomes that drive's
// path, anything else its "Z:\..." form. Relative paths only turn separators.
std::string KvToProgramPath(const char* pszHostPath);

// The absolute program form of a path, as GetFullPathName gives it: joined
// to the current folder (or the current drive for "\x"), "." and ".." taken
// out lexically (never above the drive root), separators as backslashes,
// trailing dots and blanks of names dropped. No file system look-up.
std::string KvFullProgramPath(const char* pszProgramPath);

// The host folder that stands for a drive letter ('C', 'c' ...), made when
// missing; "/" for Z:. Empty for a character that is no drive letter.
std::string KvDriveHostFolder(char chDrive);

// The folder holding the drive folders: $KAPVIEWER_DRIVES, else
// $XDG_DATA_HOME/kapviewer/drives, else ~/.local/share/kapviewer/drives.
// Read on every call, so a test may point it elsewhere at any time.
std::string KvDrivesRootFolder();

// The user's host home folder ($HOME, else the user database's).
std::string KvHostHomeFolder();

// The program's host folder among the user's settings: $XDG_CONFIG_HOME/kapviewer
// when that is an absolute path, else ~/.config/kapviewer. Neither made nor
// checked.
std::string KvHostConfigFolder();

// The host's temporary folder every user shares ($TMPDIR, else /tmp),
// without a trailing slash.
std::string KvHostSharedTempFolder();

// The user's own temporary folder, the one the program knows as its
// temporary folder: "kapviewer-<uid>" in the shared one, made with mode 0700
// and used only while it is a folder of this user (no link) that nobody else
// may enter; when another user holds that name, a fresh folder of this
// user's own beside it for the rest of the run. No trailing slash.
std::string KvHostTempFolder();
// Its usual name, neither made nor checked.
std::string KvPrivateTempFolderName();

// Makes the folder with mode 0700 when it is missing; true while it is a
// folder (not a link) of this user that only this user may enter (mode
// bits for others are taken away).
bool KvMakePrivateHostFolder(const std::string& strFolder);

// The folder the Windows programs know as the Windows folder: "C:\windows".
// Profile files named without any folder live there.
std::string KvWindowsProgramFolder();

// Host names are UTF-8; the program's text is Windows-1252. Characters the
// code page lacks become '?', as the ANSI file functions do it.
std::string KvAnsiToHostText(std::string_view strAnsi);
std::string KvHostTextToAnsi(std::string_view strHost);

// Names compare as Windows compares them: equal when equal after the
// code page's upper-casing.
bool KvNamesEqualNoCase(std::string_view a, std::string_view b);

// Where the names in a folder stand: while the stamp taken of a program
// folder stays the same, no name in it was made, removed or moved in or out,
// by this process or another, and the program path leads to the same folder.
// What a caller learnt of the folder's names (a file missing) can be held
// that long. False when the host gives the folder no watch: then nothing
// may be held.
struct KvFolderStamp
{
    unsigned long long ullListing = 0, ullChanges = 0, ullDevice = 0, ullInode = 0;
    bool operator==(const KvFolderStamp&) const = default;
};
bool KvGetFolderStamp(const char* pszProgramFolder, KvFolderStamp& stamp);

// The names in a folder as they stand when taken, to ask about many files of
// it with no look on disk for each: a name the taking lacks was not there
// then, whichever process made or removed names before (the folder's watch
// told of each). bTake is false, and nothing is known missing, where the
// host gives the folder no watch or the folder is not there: then each file
// is looked at.
class KvFolderNames
{
public:
    bool bTake(const char* pszProgramFolder);
    // Whether the folder held no name equal to this one (a last name, as
    // Windows compares names) when the names were taken.
    bool bKnownMissing(std::string_view strName) const;

private:
    // Upper-cased, in byte order.
    std::vector<std::string> m_names;
    bool m_bTaken = false;
};
