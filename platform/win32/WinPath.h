// Program paths are Windows paths (drive letters, backslashes, names that
// ignore case). This is the one place that maps them to host paths and back:
// drive Z: is the host root; every other drive is a folder under
// $KAPVIEWER_DRIVES (default $XDG_DATA_HOME/kapviewer/drives/<letter>), made
// on first use. Every file function of the platform goes through here.
#pragma once

#include <string>

// A program path ("C:\kap\job\a.kqp", "..\x", "a.txt", "\\server\share" is
// not supported) as the host path to use. Relative paths stay relative, with
// their separators turned. Where an exact host name is missing, a name that
// differs only in case is taken instead, component by component.
std::string KvToHostPath(const char* pszProgramPath);

// A host path entering the program (command line, file dialog, drag and
// drop) in its program form: under a drive folder it becomes that drive's
// path, anything else its "Z:\..." form. Relative paths only turn separators.
std::string KvToProgramPath(const char* pszHostPath);
