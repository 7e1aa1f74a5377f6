// The frame's commands that delete infill sections or their members, with
// the question that guards designed members.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "floor/RInfillSection.h"
#include "mainframe/MainFrame.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

// Runs the frame's infill commands against one document that holds two parallel trusses 3000
// apart, a member standing between them and a section that joins all three. SetUp makes this
// document the forced one, so a CMainFrame that was never created as a window can work on it. Each
// test fills the document's selection, queues the answer to message box 62834 where needed and
// calls the command handler directly. The results are read back from the section arrays of the
// trusses and from the document's truss array.
class MainFrameInfillTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&m_doc);
        m_pProfile = pAdd(CGPoint(0, 0), CGPoint(6000, 0), 0, 0);
        m_pSecond = pAdd(CGPoint(0, 3000), CGPoint(6000, 3000), 0, 0);
        m_pMember = pAdd(CGPoint(600, 0), CGPoint(600, 3000), 5, 1);
        m_pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        m_pSection->m_arMembers.Add(m_pMember);
        // The member is linked in both directions by hand: the section lists it, and it lists the
        // section. The two outer trusses get no such call here, yet the tests count the section on
        // them.
        m_pMember->vAddInfillSection(m_pSection);
    }
    void TearDown() override
    {
        m_doc.pGetSelection()->RemoveAll();
        // m_doc is a member of the fixture and is destroyed after TearDown, so the pointer handed
        // out in SetUp is replaced first.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CRTruss* pAdd(const CGPoint& a, const CGPoint& b, int nFamily, int nVariant)
    {
        auto* p = new CRTruss;
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    bool bMemberInDoc() { return iFindInArray(*m_doc.pGetTrussAr(), m_pMember) >= 0; }

    CKapDoc m_doc;
    CRTruss *m_pProfile = nullptr, *m_pSecond = nullptr, *m_pMember = nullptr;
    CRInfillSection* m_pSection = nullptr;
};

TEST_F(MainFrameInfillTest, DeletingSectionsAsksOnlyForDesignedMembersAndTakesTheMembersAlong)
{
    m_pMember->m_nDesignState = 2;
    m_doc.pGetSelection()->Add(m_pProfile);
    m_doc.pGetSelection()->Add(m_pSecond);
    CKvTestDriver::AnswerMessageBox(62834, IDCANCEL);
    CMainFrame frame;
    frame.OnDeleteInfillSections();
    EXPECT_EQ(m_pProfile->m_arInfillSections.GetSize(), 1) << "cancelled";
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << "cancel deselects";

    // The cancelled run emptied the selection, so both trusses have to be selected again before
    // the run answered with OK.
    m_doc.pGetSelection()->Add(m_pProfile);
    m_doc.pGetSelection()->Add(m_pSecond);
    CKvTestDriver::AnswerMessageBox(62834, IDOK);
    frame.OnDeleteInfillSections();
    EXPECT_EQ(m_pProfile->m_arInfillSections.GetSize(), 0);
    EXPECT_EQ(m_pSecond->m_arInfillSections.GetSize(), 0);
    EXPECT_FALSE(bMemberInDoc()) << "the section's members go with it";
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(MainFrameInfillTest, DeletingMembersKeepsTheSectionAndDeletingOneTrussSectionsKeepsTheMembers)
{
    m_doc.pGetSelection()->Add(m_pProfile);
    CKvTestDriver::AnswerMessageBox(62834, IDOK);
    CMainFrame frame;
    frame.OnDeleteInfillMembers();
    EXPECT_FALSE(bMemberInDoc());
    ASSERT_EQ(m_pProfile->m_arInfillSections.GetSize(), 1) << "the section stays to be laid out again";
    EXPECT_EQ(m_pSection->m_arMembers.GetSize(), 0);

    // With two trusses selected the one-truss command does nothing.
    CRTruss* pJoist = pAdd(CGPoint(1200, 0), CGPoint(1200, 3000), 5, 1);
    // The first command emptied the section, so a new joist is linked both ways to give the next
    // commands a member to leave behind.
    m_pSection->m_arMembers.Add(pJoist);
    pJoist->vAddInfillSection(m_pSection);
    m_doc.pGetSelection()->Add(m_pProfile);
    m_doc.pGetSelection()->Add(m_pSecond);
    frame.OnDeleteInfillSectionsOfTruss();
    EXPECT_EQ(m_pProfile->m_arInfillSections.GetSize(), 1);
    m_doc.pGetSelection()->RemoveAll();
    // The second truss is selected but the first one is checked, so the section has to leave the
    // truss that was not selected as well.
    m_doc.pGetSelection()->Add(m_pSecond);
    frame.OnDeleteInfillSectionsOfTruss();
    EXPECT_EQ(m_pProfile->m_arInfillSections.GetSize(), 0);
    EXPECT_EQ(pJoist->m_arInfillSections.GetSize(), 0);
    EXPECT_GE(iFindInArray(*m_doc.pGetTrussAr(), pJoist), 0) << "the members stay as ordinary trusses";
}
