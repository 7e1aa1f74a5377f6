// The mark a truss shows on the plan and in its section: the girder prefix
// of the project in front of the design name for a girder, the plies before.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "truss/Truss.h"

TEST(TrussMarkText, TheGirderPrefixGoesInFrontForTheReturnSpanGirderOnly)
{
    struct Case
    {
        const char* pszWhat;
        BYTE bReturn;
        short nPlies;
        const char* pszMark;
        const char* pszWithPlies;
    };
    // The girder the general page sets is the return-span flag.
    const Case aCases[] = {
        {"a girder of two plies", 1, 2, "G-T12", "2xG-T12"},
        {"a girder of one ply", 1, 1, "G-T12", "G-T12"},
        {"a plain truss of three plies", 0, 3, "T12", "3xT12"},
        {"a plain truss", 0, 1, "T12", "T12"},
    };
    CKapDoc doc;
    doc.vSetCommonText(9, "G-");
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CRTruss truss;
        truss.m_strDesignName = "T12";
        truss.vSetHasReturn(c.bReturn);
        truss.m_nPlies = c.nPlies;
        EXPECT_STREQ((LPCTSTR)truss.GetMarkText(&doc), c.pszMark);
        EXPECT_STREQ((LPCTSTR)truss.GetMarkTextWithPlies(&doc), c.pszWithPlies);
        EXPECT_EQ(truss.GetMarkText(&doc), truss.strGetDisplayName(&doc));
    }
}
