// The rafter design-load check after a design run: which trusses are
// reported, once per design name, and what silences it.
#include "app/KapDoc.h"
#include "runtime/AppUtils.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <memory>

namespace {

class RafterLoadsTest : public RuntimeDriverTest
{
protected:
    void TearDown() override
    {
        // The trusses are the fixture's own; the document deletes what it holds.
        m_doc.pGetTrussAr()->RemoveAll();
        for (CRTruss* p : m_trusses)
            delete p;
        RuntimeDriverTest::TearDown();
    }
    // A truss whose rafter entries agree unless told otherwise.
    CRTruss* Truss(const char* pszDesignName, bool bAgree = true)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strDesignName = pszDesignName;
        pTruss->m_Bracing.vSetItemValue(4, bAgree ? 0 : 5);
        m_trusses.push_back(pTruss);
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    // The design names of the messages one check shows; the first message
    // gets its do-not-show box ticked when asked.
    std::vector<CString> Check(bool bTickFirst = false)
    {
        std::vector<CString> aShown;
        for (int i = 0; i < 8; ++i)
            CKvTestDriver::AnswerDialog(2371, [&aShown, bTickFirst](CKvDialogScript& s) {
                aShown.push_back(s.GetText(2342));
                if (bTickFirst && aShown.size() == 1)
                    s.Click(1036);
                s.Ok();
            });
        vCheckRafterLoads(&m_doc);
        CKvTestDriver::Reset();
        for (CString& str : aShown)
            str = str.Left(str.Find(" - "));
        return aShown;
    }
    CKapDoc m_doc;
    std::vector<CRTruss*> m_trusses;
};

TEST_F(RafterLoadsTest, EachAgreeingDesignIsReportedOnce)
{
    Truss("T1");
    Truss("T1");
    Truss("T2", false);
    Truss("T3")->m_Bracing.vRemoveAll();
    Truss("T4")->m_DeadLoad.vAddItem(7, 1, 120.0, 1.0);
    Truss("T5");
    m_doc.pGetTrussAr()->Add(nullptr);
    EXPECT_EQ(Check(), (std::vector<CString> {"T1", "T5"}));
}

TEST_F(RafterLoadsTest, ATickedBoxSilencesTheNextRunsNotThisOne)
{
    Truss("T1");
    Truss("T5");
    EXPECT_EQ(Check(true), (std::vector<CString> {"T1", "T5"}));
    EXPECT_NE(*m_doc.pGetDontShowFlag(0), 0);
    EXPECT_TRUE(Check().empty());
}

TEST_F(RafterLoadsTest, NothingToCheckWhenTheJobHasOneLoadOrTheSettingIsOff)
{
    Truss("T1");
    m_doc.pGetDeadLoad()->vSetLoad(1, 750.0);
    EXPECT_TRUE(Check().empty());
    m_doc.pGetDeadLoad()->vSetLoad(1, 300.0);
    WriteHostFile(AppIni(), "[Settings]\r\nCheckRafterLoads=2\r\n");
    EXPECT_TRUE(Check().empty());
    vCheckRafterLoads(nullptr);
}

} // namespace
