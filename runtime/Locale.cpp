/*
 * Reads an item's text before its first change and writes all kept texts back in the destructor.
 */
#include "runtime/Locale.h"

#include "platform/win32/WinLocale.h"

CGLocale::CGLocale(DWORD lcid) : m_mapOriginal(10), m_lcid(lcid) {}

CGLocale::~CGLocale()
{
    POSITION pos = m_mapOriginal.GetStartPosition();
    while (pos)
    {
        DWORD lcType = 0;
        CString strText;
        m_mapOriginal.GetNextAssoc(pos, lcType, strText);
        SetLocaleInfoA(m_lcid, lcType, strText);
    }
    m_mapOriginal.RemoveAll();
}

void CGLocale::vSet(DWORD lcType, LPCTSTR lpszText)
{
    CString strOld;
    // An item already in the map is not read again, so a later change cannot replace the starting
    // text.
    if (!m_mapOriginal.Lookup(lcType, strOld))
    {
        char szBuffer[260];
        if (GetLocaleInfoA(m_lcid, lcType, szBuffer, int(sizeof szBuffer)) == 0)
            return;
        m_mapOriginal.SetAt(lcType, CString(szBuffer));
    }
    SetLocaleInfoA(m_lcid, lcType, lpszText);
}
