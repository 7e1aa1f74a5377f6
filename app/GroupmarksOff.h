// The cassette drawings and their DXF files show every member's own mark, so
// the project's group marks are switched off while they are made. The marks
// the user placed (line and text offsets, text direction) are kept aside
// meanwhile and come back as they were, rather than being made anew.
#pragma once

#include "core/RObAr.h"

class CKapDoc;

class CGroupmarksOffScope
{
public:
    // Setting 70 goes to 0 and the model's group marks are brought up to
    // date, with the project's marks set aside first.
    explicit CGroupmarksOffScope(CKapDoc* pDoc);
    // Setting 70 as it was, the kept marks back, the model up to date.
    ~CGroupmarksOffScope();
    CGroupmarksOffScope(const CGroupmarksOffScope&) = delete;
    CGroupmarksOffScope& operator=(const CGroupmarksOffScope&) = delete;

private:
    CKapDoc* m_pDoc;
    short m_nKept = 0;
    CRObAr m_aMarks;
};
