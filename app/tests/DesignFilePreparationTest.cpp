// Before a complete design each mark's design file learns how many members
// its multiple trusses stand for; files of other marks lose an old count,
// and a mark without a file gets none made for it.
#include "app/KapDoc.h"
#include "platform/win32/WinPath.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class DesignFilePreparationTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        RuntimeDrivesTest::TearDown();
    }
    CRTruss* Truss(const char* pszMark, double y, bool bMultiple, bool bWithFile)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->m_Type = CRTrussType(0, 0);
        pTruss->m_Pnt[0] = CGPoint(0, y, 0);
        pTruss->m_Pnt[1] = CGPoint(6000, y, 0);
        pTruss->m_dWidth = 45.0;
        pTruss->vSetMultiple(bMultiple ? 1 : 0);
        m_doc.pGetTrussAr()->Add(pTruss);
        if (bWithFile)
        {
            const std::filesystem::path path = KvToHostPath(pTruss->GetDesignFileName(&m_doc));
            std::filesystem::create_directories(path.parent_path());
            WriteHostFile(path, "[GableLadderDetail]\r\nJointCount=7\r\nTotalNogginCount=7\r\n");
        }
        return pTruss;
    }
    CString Key(CRTruss* pTruss, const char* pszKey)
    {
        return strGetProfileString("GableLadderDetail", pszKey, "none", pTruss->GetDesignFileName(&m_doc));
    }
    CKapDoc m_doc;
};

TEST_F(DesignFilePreparationTest, MultipleMarksAreCountedAndTheOthersCleared)
{
    CRTruss* pMultiple = Truss("M1", 0, true, true);
    Truss("M1", 600, true, false);
    CRTruss* pPlain = Truss("P1", 1200, false, true);
    CRTruss* pNoFile = Truss("N1", 1800, false, false);

    m_doc.vPrepareDesignFiles();

    // The plain mark's old count is gone; the multiple mark's file was
    // rewritten for its members (7 was no count the layout gives).
    EXPECT_EQ(Key(pPlain, "JointCount"), CString("0"));
    EXPECT_EQ(Key(pPlain, "TotalNogginCount"), CString("0"));
    EXPECT_EQ(Key(pPlain, "InterNogginCount"), CString("0"));
    EXPECT_NE(Key(pMultiple, "JointCount"), CString("7"));
    EXPECT_NE(Key(pMultiple, "JointCount"), CString("none"));
    EXPECT_FALSE(std::filesystem::exists(KvToHostPath(pNoFile->GetDesignFileName(&m_doc))));
}

} // namespace
