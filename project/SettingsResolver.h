// Program-wide settings addressed by a section id and a key id: the names
// come from the resource library's string table, each key knows its value
// type and default, and reads and writes go to the application INI (folder
// keys also consult the setup INI).
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

// Well-known ids of the settings the program reads most.
enum : short
{
    SETTING_SECTION_DIRECTORIES = 0,
    SETTING_SECTION_SECURITY = 5,
    SETTING_SECTION_TEST = 999,
    SETTING_SECTION_ZOL_ENV = 1000,

    SETTING_KEY_ROOT = 0,
    SETTING_KEY_SYSTEM = 1,
    SETTING_KEY_PROJECT = 2,
    SETTING_KEY_EXE = 7,
    SETTING_KEY_ARCHIVE = 15,
    SETTING_KEY_BACKUP = 55,
    SETTING_KEY_TEST_FILE = 991,
    SETTING_KEY_TEST_UNIT = 992,
    SETTING_KEY_TEST_LEVEL = 993,
};

// bRead 1 reads into both outputs (a text key gives its text and 0, an
// integer key its number and an empty text; section 1000 sets the text
// only); any other value writes. Unknown ids leave everything untouched.
void vAccessSetting(short nSection, short nKey, int bRead, CString& strValue, int& nValue);

int nGetSetting(short nSection, short nKey);
// Section 0 values come back with environment variables expanded.
void strGetSetting(short nSection, short nKey, CString& strOut);
CString strGetSetting(short nSection, short nKey);
void vSetSetting(short nSection, short nKey, int nValue);
void vSetSettingString(short nSection, short nKey, const CString& strValue);

// Colours as "red,green,blue" in the application INI; an empty value gives
// the default. A missing component repeats the last one given.
COLORREF crGetProfileColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF crDefault);
// The same from the INI file given, for a reader of many colours that finds
// the program's INI once.
COLORREF crGetProfileColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF crDefault, LPCTSTR lpszIni);
void vWriteProfileColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF cr);
// The same with section and key names from the string table.
COLORREF crGetSettingColor(UINT nSectionId, UINT nKeyId, COLORREF crDefault);
COLORREF crGetSettingColor(UINT nSectionId, UINT nKeyId, COLORREF crDefault, LPCTSTR lpszIni);
void vSetSettingColor(UINT nSectionId, UINT nKeyId, COLORREF cr);

// Removes one key of any INI file, named by string-table ids.
void vDeleteSettingKey(LPCTSTR lpszIni, UINT nSectionId, UINT nKeyId);
BOOL bDeleteProfileKey(LPCTSTR lpszIni, LPCTSTR lpszSection, LPCTSTR lpszKey);
BOOL bDeleteProfileSection(LPCTSTR lpszIni, LPCTSTR lpszSection);
// Writes the file's pending changes.
BOOL bFlushProfile(LPCTSTR lpszIni);
