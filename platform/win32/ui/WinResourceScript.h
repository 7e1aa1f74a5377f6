// The resource script: the text form in which resources/ keeps the string
// table, menus, accelerator tables, dialog templates, bitmaps, icons and
// toolbars and custom resources (the format is described in resources/README.md). The
// resource compiler checks the scripts with this parser when the resource
// library is built; the library loader parses the same text at run time.
// Text is in the program's code page.
#pragma once

#include "platform/win32/WinTypes.h"

#include <map>
#include <string>
#include <vector>

namespace kvres {

struct MenuItem
{
    std::string strText;
    UINT nId = 0;
    UINT nFlags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_MENUBARBREAK, MF_HELP
    std::vector<MenuItem> items;
};

struct Menu
{
    UINT nId = 0;
    std::vector<MenuItem> items;
};

struct AccelEntry
{
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

struct Accelerators
{
    UINT nId = 0;
    std::vector<AccelEntry> entries;
};

// One node of a dialog template: a control, or a layout box holding nodes.
struct DlgNode
{
    // Overlay: its items share one place (alternatives that the program
    // shows one at a time, as controls placed over each other).
    enum Kind { Control, Column, Row, Group, Buttons, Stretch, Space, Overlay };
    Kind kind = Control;
    // Controls (and the group box of a Group).
    std::string strKind;      // the script's kind word ("edit", "check" ...)
    std::string strClass;     // window class
    int nId = -1;
    std::string strText;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    int nWidth = 0;           // size hints in pixels at 96 DPI, 0 = natural
    int nHeight = 0;
    int nImage = 0;           // picture controls and image buttons: resource id
    bool bLabelAbove = false; // a label over its control instead of beside it
    int nAlign = 0;           // Buttons: 0 right, 1 left, 2 centre
    int nSpace = 0;           // Space: pixels at 96 DPI
    std::vector<DlgNode> children;
};

struct DialogTemplate
{
    UINT nId = 0;
    std::string strCaption;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    int nWidth = 0;           // minimum client size in pixels at 96 DPI
    int nHeight = 0;
    std::string strFont;
    int nPointSize = 0;
    DlgNode body;             // a Column
};

// A toolbar: its buttons' command ids in order (0 is a separator) and the
// size of one button image in the bitmap of the same id.
struct ToolBar
{
    UINT nId = 0;
    int nWidth = 16;
    int nHeight = 15;
    std::vector<UINT> items;
};

struct FileResource
{
    std::string strType;      // "BITMAP", "ICON" or a custom type name
    UINT nId = 0;
    std::string strPath;      // relative to the script's folder
};

struct Script
{
    std::map<UINT, std::string> strings;
    std::map<UINT, Menu> menus;
    std::map<UINT, Accelerators> accelerators;
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, ToolBar> toolbars;
    std::vector<FileResource> files;
};

// Parses one script into out (adding to what it holds). On an error returns
// false with "file:line: message" in strError.
bool parseScript(const std::string& strText, const std::string& strFileName, Script& out, std::string& strError);

} // namespace kvres
