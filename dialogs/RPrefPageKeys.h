// Edits of the print-side preference pages that mirror one key each of the
// application INI.
#pragma once

class CWnd;

struct SPrefEditKey
{
    int nID;
    const char* pszKey;
    const char* pszDefault;
};

void vLoadPrefEdits(CWnd* pPage, const char* pszSection, const SPrefEditKey* pEdits, int nCount);
// Every edit as typed, an empty one too.
void vStorePrefEdits(CWnd* pPage, const char* pszSection, const SPrefEditKey* pEdits, int nCount);
