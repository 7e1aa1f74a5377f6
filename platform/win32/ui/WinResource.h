// Libraries and resources: loading a library by the program's name (a name
// ending ".dll" is the host's shared object beside the executable), the
// resource library's string table, menus, accelerator tables, bitmaps,
// icons and custom resources by id.
#pragma once

#include "platform/win32/WinTypes.h"

// ---- libraries ---------------------------------------------------------------
// "KapViewer_Brel.dll" loads libKapViewer_Brel.so (or KapViewer_Brel.so)
// from the executable's folder, then from the library search path. The
// system's "psapi.dll" (GetProcessMemoryInfo) and "kernel32.dll"
// (GlobalMemoryStatusEx, GlobalMemoryStatus), named without a folder, are
// served by this platform; GetProcAddress gives their functions by name.
HMODULE LoadLibrary(LPCSTR lpLibFileName);
HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
BOOL FreeLibrary(HMODULE hLibModule);
void* GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// A null name is the program itself, whose resources are the framework's.
HMODULE GetModuleHandle(LPCSTR lpModuleName);
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define DONT_RESOLVE_DLL_REFERENCES 0x00000001

// A module whose resources come from script text (the syntax of
// resources/README.md); tests make their dialogs this way. Null on a script
// error, with the message in *pstrError when given. FreeLibrary frees it.
HMODULE KvLoadResourceScript(LPCSTR lpszName, LPCSTR lpszScript, char* pszError = nullptr, int cchError = 0);

// ---- resources ---------------------------------------------------------------
typedef HANDLE HRSRC;
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#endif

// Custom resources ("RTF_RESOURCE" ...) and the PNG bytes of bitmaps and
// icons; RT_DIALOG, RT_MENU and RT_STRING answer whether the resource exists.
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);

// The string table: the length copied, 0 when the id has no text.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

// ---- menus (the data the menu class works on) ----------------------------------
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_HELP 0x00004000L
#define MFT_STRING MF_STRING
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_ENABLED MF_ENABLED
#define MFS_DEFAULT MF_DEFAULT
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_DATA 0x00000020
#define MIIM_TYPE 0x00000010
#define MIIM_STRING 0x00000040
#define MIIM_FTYPE 0x00000100
#define MIIM_BITMAP 0x00000080

struct MENUITEMINFO
{
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
typedef MENUITEMINFO MENUITEMINFOA;
typedef MENUITEMINFO* LPMENUITEMINFO;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// DeleteMenu destroys a removed submenu, RemoveMenu keeps it.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
// The command id at a position; -1 for a submenu, 0 for a separator.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// The state flags (MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP with the
// item count in the high byte), or -1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// The previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED), -1 when missing.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck);
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii);
BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, const MENUITEMINFO* lpmii);
BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, const MENUITEMINFO* lpmi);
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);

// ---- accelerators ----------------------------------------------------------------
#define FVIRTKEY TRUE
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
struct ACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
// A key message that matches the table becomes WM_COMMAND (high word 1) to
// the window; returns non-zero when it did.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, struct MSG* lpMsg);

// ---- toolbars ------------------------------------------------------------------
// The buttons of toolbar lpName (command ids, 0 for a separator): copies up
// to nMax of them to pIds and returns how many the toolbar has, -1 when
// hInstance has no such toolbar; *pImage gets the size of one image.
int KvLoadToolBarResource(HINSTANCE hInstance, LPCSTR lpName, SIZE* pImage, UINT* pIds, int nMax);

// ---- bitmaps and icons -------------------------------------------------------------
#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_SHARED 0x00008000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_COPYDELETEORG 0x00000008
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR; a size of 0 keeps the image's own.
HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
BOOL DestroyIcon(HICON hIcon);
HICON CopyIcon(HICON hIcon);
// A new bitmap or icon with the picture of hImage, scaled to cx by cy (0 keeps
// that side); LR_COPYDELETEORG destroys the original after the copy.
HANDLE CopyImage(HANDLE hImage, UINT type, int cx, int cy, UINT fuFlags);
// The size of a bitmap or icon made here (width, height), false otherwise.
BOOL KvGetImageSize(HANDLE hImage, int* pcx, int* pcy);
