// The section "Chamfer" of a member's design file: which rule fills which
// key for hips and hip corners, the project switches that take keys away,
// and the end keys a main truss takes over from its linked ends.
#include "DesignFileTestSupport.h"

#include "project/RCommon.h"
#include "truss/EdgeAngles.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A member whose chamfer rules answer as the test sets them: each rule that
// applies gives a record of angles of its own, so its text tells it apart.
class RuledMember : public CRTruss
{
public:
    RuledMember(CKapDoc* pDoc, short nFamily, short nVariant) : CRTruss(pDoc, nGetFlatTypeIndex(nFamily, nVariant))
    {
        m_strMark = m_strDesignName = "T1";
        m_Pnt[0] = CGPoint(0, 0, 0);
        m_Pnt[1] = CGPoint(6000, 0, 0);
        m_dWidth = 45.0;
        m_nRefLine = 1;
        m_bPlanOutlineValid = 0;
        m_dEndHeight[0] = m_dEndHeight[1] = 2400.0;
    }
    static CString strText(double dAngle)
    {
        CREdgeAngles record;
        bGive(record, dAngle);
        return record.GetText();
    }
    bool bChamferHipEnd(CKapDoc*, int iEnd, CREdgeAngles& r) override
    {
        return m_hipEnds.count(iEnd) != 0 && bGive(r, 10.0 + iEnd);
    }
    bool bChamferMainEnd(int iEnd, CREdgeAngles* pRecord) override
    {
        if (m_mainEnds.count(iEnd) == 0)
            return false;
        return pRecord == nullptr || bGive(*pRecord, 30.0 + iEnd);
    }
    bool bChamferToRoofLine(CKapDoc*, CREdgeAngles& r) override { return bGive(r, 50.0); }
    bool bChamferEdges(CKapDoc*, CREdgeAngles&) override { return false; }
    bool bChamferEdgesToPoint(CKapDoc*, CREdgeAngles&) override { return false; }
    bool bChamferEdgesToLinked(const CRCommon&, CREdgeAngles&) override { return false; }
    std::set<int> m_hipEnds, m_mainEnds;

private:
    static bool bGive(CREdgeAngles& r, double dAngle)
    {
        r.m_dFront = dAngle;
        r.m_dBack = 90.0 - dAngle;
        return true;
    }
};

class ChamferSectionTest : public DesignFileTest
{
protected:
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    static CString Chamfer(const char* pszKey) { return Key("Chamfer", pszKey); }
};

TEST_F(ChamferSectionTest, HipEndsByTheRuleAndTheHipCornersChamferEnd)
{
    const CString s10 = RuledMember::strText(10.0), s11 = RuledMember::strText(11.0);
    struct Case
    {
        const char* pszName;
        short nVariant;
        std::set<int> hipEnds;
        short nSetting25;
        CString strTCTL, strTCTR, strBCL, strTCBL;
    } cases[] = {
        {"hip, both ends", 1, {0, 1}, 0, s10, s11, "<none>", "<none>"},
        {"hip corner chamfered at end 1", 5, {1}, 0, "0", s11, "0", "0"},
        {"hip corner chamfered at both ends takes end 0", 5, {0, 1}, 0, s10, "0", "0", "0"},
        {"hip corner without a hip at either end", 5, {}, 0, "0", "0", "0", "0"},
        {"hip with the hip-end rules off", 1, {0, 1}, 1, "<none>", "<none>", "<none>", "<none>"},
        {"hip corner with the hip-end rules off", 5, {1}, 1, "<none>", "<none>", "<none>", "<none>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        WriteDesignFile("[Chamfer]\n");
        m_doc.pGetCommon()->vSetInt(25, c.nSetting25);
        RuledMember member(&m_doc, 0, c.nVariant);
        member.m_hipEnds = c.hipEnds;
        member.vExchangeChamferSection(&m_doc, 1, File());
        EXPECT_EQ(Chamfer("TCTL"), c.strTCTL);
        EXPECT_EQ(Chamfer("TCTR"), c.strTCTR);
        EXPECT_EQ(Chamfer("BCL"), c.strBCL);
        EXPECT_EQ(Chamfer("TCBL"), c.strTCBL);
    }
    m_doc.pGetCommon()->vSetInt(25, 0);
}

// Only a diagonal hip (or a hipboard) is chamfered to the roof line, and only
// while the project asks for it; otherwise a key left from before goes.
TEST_F(ChamferSectionTest, TheRoofLineKeyOfTheHipDiagonalGroup)
{
    const CString s50 = RuledMember::strText(50.0);
    struct Case
    {
        const char* pszName;
        short nVariant, nSetting37;
        CString strTCL;
    } cases[] = {
        {"diagonal hip, roof-line rule on", 2, -1, s50},
        {"diagonal hip, roof-line rule off", 2, 0, "<none>"},
        {"hip mono, roof-line rule on", 3, -1, "<none>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        WriteDesignFile("[Chamfer]\nTCL=stale\n");
        m_doc.pGetCommon()->vSetInt(37, c.nSetting37);
        RuledMember member(&m_doc, 0, c.nVariant);
        member.vExchangeChamferSection(&m_doc, 1, File());
        EXPECT_EQ(Chamfer("TCL"), c.strTCL);
        EXPECT_EQ(Chamfer("TCTR"), CString("0"));
    }
    m_doc.pGetCommon()->vSetInt(37, 0);
}

// Read back, a member takes the ply flag and lists its mark with the
// combined array, each mark once whatever order the members come in and
// however often the array is rebuilt meanwhile; marks compare exactly.
TEST_F(ChamferSectionTest, EachMarkReadBackIsListedOnceWithTheCombinedArray)
{
    WriteDesignFile("[Chamfer]\nPly=1\n");
    m_doc.rGetAllTrussNames().RemoveAll();
    for (const char* pszMark : {"A", "A", "B", "A", "b", "C", "B", "A"})
    {
        RuledMember member(&m_doc, 0, 0);
        member.m_strMark = pszMark;
        member.vExchangeChamferSection(&m_doc, 0, File());
        EXPECT_EQ(member.m_bChamferPly, 1) << pszMark;
        m_doc.pGetAllTrussAr();
    }
    const CStringArray& aNames = m_doc.pGetAllTrussAr()->m_aNames;
    std::vector<CString> aListed(aNames.GetData(), aNames.GetData() + aNames.GetSize());
    EXPECT_EQ(aListed, (std::vector<CString>{"A", "B", "b", "C"}));
    m_doc.rGetAllTrussNames().RemoveAll();
}

// A main truss takes the end keys from the first truss of its mark that the
// transfer applies to (here itself, linked at end 0), as the geometry section
// writes it; without the transfer, or with no linked end, both stay "0".
TEST_F(ChamferSectionTest, AMainTrussTakesItsEndKeysOnlyWhenItsChamfersAreTransferred)
{
    CRTruss carrier(&m_doc, nGetFlatTypeIndex(0, 0));
    m_doc.pGetCommon()->vSetInt(97, 0);
    struct Case
    {
        const char* pszName;
        bool bTransfer, bLinked;
        CString strActive, strBCL;
    } cases[] = {
        {"transferred, linked at end 0", true, true, "1", RuledMember::strText(30.0)},
        {"not transferred", false, true, "0", "0"},
        {"transferred, no linked end", true, false, "0", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        WriteDesignFile("");
        RuledMember member(&m_doc, 0, 0);
        member.m_mainEnds = {0};
        member.m_bTransferChamfer = c.bTransfer ? 1 : 0;
        if (c.bLinked)
        {
            member.vSetEndObject(0, &carrier);
            member.m_nEndCode[0] = 2;
        }
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetTrussAr()->Add(&member);
        member.vExchangeGeometrySection(&m_doc, 1, File(), File());
        EXPECT_EQ(Chamfer("Active"), c.strActive);
        EXPECT_EQ(Chamfer("BCL"), c.strBCL);
        EXPECT_EQ(Chamfer("BCR"), CString("0")) << "end 1 is not chamfered";
        m_doc.pGetTrussAr()->RemoveAll();
    }
}

} // namespace
