// Changes locale items for the length of a job (the DXF exports want a
// decimal point) and puts back what was there before the first change.
#pragma once

#include "platform/afx/AfxColl.h"

class CGLocale
{
public:
    explicit CGLocale(DWORD lcid);
    virtual ~CGLocale();
    CGLocale(const CGLocale&) = delete;
    CGLocale& operator=(const CGLocale&) = delete;

    void vSet(DWORD lcType, LPCTSTR lpszText);

private:
    CMap<DWORD, DWORD, CString, LPCTSTR> m_mapOriginal;
    DWORD m_lcid;
};
