// Infill sections: their links to the trusses, their stored record by
// format, the change test that keeps members, and the document entries.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "floor/RInfillSection.h"
#include "platform/afx/AfxException.h"
#include "project/RCommon.h"
#include "truss/Truss.h"

#include <cstring>

// Each test gets its own document, which is also made the forced one, so that code asking for the
// current document finds m_doc. Trusses made with pAddTruss belong to that document; sections made
// with new go with their trusses unless a test deletes them itself.
class InfillSectionTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    // Runs before m_doc is destroyed, so the forced pointer never outlives the document it names.
    void TearDown() override
    {
        // The document deletes its trusses, and they their sections.
        vSetForcedDoc(nullptr);
    }

    // The document's truss array takes the new truss over. A test that wants to delete one itself
    // must first take it out of the array. The order of the calls matters too, because records
    // name trusses by their index in that array.
    CRTruss* pAddTruss(const CGPoint& a, const CGPoint& b, int nFamily = 0, int nVariant = 0)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_Type = CRTrussType(nFamily, nVariant);
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }

    // Serialize both writes and reads, so this and bLoad run the same code in its two directions.
    // The format number decides which fields take part.
    std::vector<BYTE> aStore(CRInfillSection& s, short nFormat)
    {
        return aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { s.Serialize(ar); });
    }
    // Reading enters the section in the lists of the trusses it names. The sections read here are
    // locals, so the tests take them out of those lists again.
    bool bLoad(CRInfillSection& s, short nFormat, std::vector<BYTE> aBytes)
    {
        return bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { s.Serialize(ar); });
    }

    // Plain addresses without ownership, meant to be unpacked with a structured binding.
    struct CTwoTrussSection
    {
        CRTruss* pProfile;
        CRTruss* pSecond;
        CRTruss* pMember;
        CRInfillSection* pSection;
    };
    // A section between two parallel trusses 3000 apart with one ceiling joist.
    CTwoTrussSection MakeTwoTrussSection(bool bMemberKnowsSection = true)
    {
        // Added to an empty document, the profile truss gets index 0, the second truss 1 and the
        // member 2.
        CRTruss* pProfile = pAddTruss(CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
        CRTruss* pSecond = pAddTruss(CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
        CRTruss* pMember = pAddTruss(CGPoint(600, 0, 0), CGPoint(600, 3000, 0), 5, 1);
        // The constructor enters the section in the lists of both bounding trusses. The member is
        // told separately below, and a test may leave that out to see whether reading a record
        // does it.
        auto* pSection = new CRInfillSection(pProfile, pSecond, false);
        pSection->m_arMembers.Add(pMember);
        if (bMemberKnowsSection)
            pMember->vAddInfillSection(pSection);
        return {pProfile, pSecond, pMember, pSection};
    }

    // Looks for the address alone and reads nothing from the section.
    static bool bInList(const CRTruss* pTruss, const CRInfillSection* pSection)
    {
        for (INT_PTR i = 0; i < pTruss->m_arInfillSections.GetSize(); ++i)
            if (pTruss->m_arInfillSections[i] == pSection)
                return true;
        return false;
    }

    CKapDoc m_doc;
};

// Both sections take the dormer flag over from the profile truss. The binder level differs: 0
// between two trusses and 1 between a truss and a line. The spacing starts from the document's
// common value 9.
TEST_F(InfillSectionTest, ConstructorsLinkTheTrussesAndDormerSetsTheBinderLevelOnlyBetweenTwoTrusses)
{
    CRTruss* pProfile = pAddTruss(CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRTruss* pSecond = pAddTruss(CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
    pProfile->vSetDormer(1);
    ASSERT_TRUE(pProfile->bHasDormer());

    auto* pTwo = new CRInfillSection(pProfile, pSecond, false);
    EXPECT_TRUE(pTwo->m_bDormer);
    EXPECT_EQ(pTwo->nGetBinderLevel(), 0);
    EXPECT_TRUE(bInList(pProfile, pTwo) && bInList(pSecond, pTwo));
    EXPECT_EQ(pTwo->dGetSpacing(), m_doc.dGetCommonReal(9));

    auto* pLine = new CRInfillSection(pProfile, CGPoint(0, 2000, 0), CGPoint(6000, 2000, 0));
    EXPECT_TRUE(pLine->m_bDormer);
    EXPECT_EQ(pLine->nGetBinderLevel(), 1);
    EXPECT_EQ(pProfile->m_arInfillSections.GetSize(), 2);

    // Entering twice keeps one entry; null is ignored.
    pProfile->vAddInfillSection(pTwo);
    pProfile->vAddInfillSection(nullptr);
    EXPECT_EQ(pProfile->m_arInfillSections.GetSize(), 2);

    // Deleting a section takes it out of the lists of both bounding trusses, so the trusses have
    // nothing left to delete when the document goes.
    delete pTwo;
    EXPECT_FALSE(bInList(pProfile, pTwo) || bInList(pSecond, pTwo));
    delete pLine;
    EXPECT_EQ(pProfile->m_arInfillSections.GetSize(), 0);
}

// The fields get values that differ from one another where possible, and just the start joint's
// flag is set, so that two fields read in the wrong order would show.
TEST_F(InfillSectionTest, RecordRoundTripsWithLinksMembersAndEveryField)
{
    // The member is not told of the section here. Finding the loaded section in the member's list
    // afterwards proves that reading entered it there.
    auto [pProfile, pSecond, pMember, pSection] = MakeTwoTrussSection(false);
    pSection->vSetCentre(true);
    pSection->vSetEavesBeam(true);
    pSection->vSetSpacing(450.0);
    pSection->vSetAtticJoistSpacing(400.0);
    pSection->vSetAtticJoistDir(1);
    pSection->vSetBinderLevel(0);
    pSection->vSetCeilingJoistDir(1);
    pSection->vSetCollarDir(1);
    pSection->m_pntCorner3 = CGPoint(0, 3000, 0);
    pSection->m_bStartJoint = true;
    pSection->m_pntEndJoint = CGPoint(5900, 0, 2400);
    pSection->m_arRafterOpenings.Add(CGPoint(1000, 0, 0));
    pSection->m_arRafterOpenings.Add(CGPoint(2000, 0, 0));
    pSection->m_bSiteCutOpening = true;
    pSection->m_bUnclamped = true;

    std::vector<BYTE> aBytes = aStore(*pSection, 589);
    CRInfillSection loaded;
    ASSERT_TRUE(bLoad(loaded, 589, aBytes));
    EXPECT_EQ(loaded.m_pProfileTruss, pProfile);
    EXPECT_EQ(loaded.m_pSecondTruss, pSecond);
    ASSERT_EQ(loaded.m_arMembers.GetSize(), 1);
    EXPECT_EQ(loaded.m_arMembers.GetAt(0), pMember);
    EXPECT_TRUE(bInList(pMember, &loaded) && bInList(pProfile, &loaded));
    EXPECT_TRUE(loaded.bGetCentre() && loaded.bGetEavesBeam());
    EXPECT_EQ(loaded.dGetSpacing(), 450.0);
    EXPECT_EQ(loaded.dGetAtticJoistSpacing(), 400.0);
    EXPECT_EQ(loaded.nGetAtticJoistDir(), 1);
    EXPECT_EQ(loaded.nGetBinderLevel(), 0);
    EXPECT_EQ(loaded.nGetCeilingJoistDir(), 1);
    EXPECT_EQ(loaded.nGetCollarDir(), 1);
    EXPECT_EQ(loaded.m_pntCorner3.y, 3000.0);
    EXPECT_TRUE(loaded.m_bStartJoint);
    EXPECT_FALSE(loaded.m_bEndJoint);
    EXPECT_EQ(loaded.m_pntEndJoint.z, 2400.0);
    EXPECT_EQ(loaded.m_arRafterOpenings.GetSize(), 2);
    EXPECT_TRUE(loaded.m_bSiteCutOpening && loaded.m_bUnclamped);
    // A section just read counts as laid out.
    EXPECT_FALSE(loaded.bHasChanged());
    // The loaded section is a local and is about to go, so it leaves the lists of its bounding
    // trusses. The member's list is cleared by a call of its own.
    loaded.vLeaveTrussLists();
    pMember->vRemoveInfillSection(&loaded);
    // The member was never told of the stored section, so deleting the
    // member would not reach it: the section must let go of the member
    // before the document deletes them.
    pSection->m_arMembers.RemoveAll();
}

// One section is written in several formats. An older format must leave out the fields that came
// later, and reading it must leave those at their defaults and not at the values of the section
// written.
TEST_F(InfillSectionTest, OlderFormatsStoreAndReadOnlyTheirFields)
{
    CRTruss* pProfile = pAddTruss(CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRInfillSection section(pProfile, CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
    section.vSetSpacing(450.0);
    section.vSetEavesBeam(true);
    section.vSetCollarDir(1);
    section.m_bUnclamped = true;
    section.m_pntCorner2 = CGPoint(6000, 0, 0);

    struct Case
    {
        const char* pszName;
        short nFormat;
        size_t nBytes;
    };
    // 6 settings fields = 30 bytes; links, line points and count = 60; eaves 2;
    // corners, joint flags, joints, three empty arrays = 4*24 + 4 + 48 + 6.
    const size_t nBase = 30 + 60 + 2 + 96 + 4 + 48 + 6 + 4;
    const Case aCases[] = {
        {"before unclamped", 267, nBase},
        {"before collar direction", 478, nBase + 4},
        {"current", 589, nBase + 8},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(aStore(section, c.nFormat).size(), c.nBytes) << c.pszName;

    std::vector<BYTE> a478 = aStore(section, 478);
    CRInfillSection from478;
    ASSERT_TRUE(bLoad(from478, 478, a478));
    // The section written has collar direction 1, but format 478 has no place for it, so 0 comes
    // back. The unclamped flag is already part of that format.
    EXPECT_EQ(from478.nGetCollarDir(), 0);
    EXPECT_TRUE(from478.m_bUnclamped);
    from478.vLeaveTrussLists();

    // Points are stored plain before format 464; older records are the
    // front parts of such a record.
    std::vector<BYTE> a300 = aStore(section, 300);
    // A format-209 record ends after the eaves-beam flag: no corners.
    std::vector<BYTE> a209(a300.begin(), a300.begin() + 30 + 60 + 2);
    CRInfillSection from209;
    ASSERT_TRUE(bLoad(from209, 209, a209));
    EXPECT_TRUE(from209.bGetEavesBeam());
    EXPECT_EQ(from209.m_pntCorner2.x, 0.0);
    from209.vLeaveTrussLists();

    // A format-194 record holds only links, line points and members.
    std::vector<BYTE> a194(a300.begin() + 30, a300.begin() + 30 + 60);
    CRInfillSection from194;
    ASSERT_TRUE(bLoad(from194, 194, a194));
    EXPECT_EQ(from194.m_pProfileTruss, pProfile);
    EXPECT_EQ(from194.m_pntLineEnd.x, 6000.0);
    EXPECT_EQ(from194.dGetSpacing(), m_doc.dGetCommonReal(9));
    EXPECT_FALSE(from194.bGetEavesBeam());
    from194.vLeaveTrussLists();
}

// Trusses are stored by index, so a truss outside the document's array has none and is written as
// -1. The members are then left out as well: the count is 0 although the section has one.
TEST_F(InfillSectionTest, ProfileOutsideTheTrussArrayStoresNoMembersAndBadIndexesAreRefused)
{
    CRTruss* pMember = pAddTruss(CGPoint(600, 0, 0), CGPoint(600, 3000, 0), 5, 1);
    CRTruss outside;
    CRInfillSection section(&outside, CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
    section.m_arMembers.Add(pMember);
    std::vector<BYTE> aBytes = aStore(section, 589);
    int32_t nProfile = 0, nMembers = 0;
    // The profile truss's index follows the 30 bytes of settings. After it come the second truss's
    // index and two points of 24 bytes, which puts the member count at 30 + 8 + 48 = 86.
    std::memcpy(&nProfile, aBytes.data() + 30, 4);
    std::memcpy(&nMembers, aBytes.data() + 30 + 8 + 48, 4);
    EXPECT_EQ(nProfile, -1);
    EXPECT_EQ(nMembers, 0);
    // The member belongs to the document, so the section lets go of it here.
    section.m_arMembers.RemoveAll();

    // Index 5 names no truss of a one-truss array.
    const int32_t nBad = 5;
    // Overwrites the stored -1 with 5. The array holds one truss, so 0 is the only index that
    // names one.
    std::memcpy(aBytes.data() + 30, &nBad, 4);
    CRInfillSection broken;
    bool bRefused = false;
    try
    {
        // The return value does not matter here; the refusal has to arrive as an exception.
        bLoad(broken, 589, aBytes);
    }
    catch (CInvalidArgException* e)
    {
        // MFC exceptions are thrown as pointers, and the handler that ends one frees it with
        // Delete.
        e->Delete();
        bRefused = true;
    }
    EXPECT_TRUE(bRefused);
}

// The section keeps a stored state, and bHasChanged compares the present one with it. Changes add
// up until vStoreComputedState is called again, so the steps between two such calls have to be
// read together.
TEST_F(InfillSectionTest, ChangeTestIgnoresMovesAndChangesWithinOneMillimetre)
{
    CRInfillSection s;
    s.m_pntCorner1 = CGPoint(0, 0, 0);
    s.m_pntCorner2 = CGPoint(6000, 0, 0);
    s.m_pntCorner3 = CGPoint(0, 3000, 0);
    s.m_pntCorner4 = CGPoint(6000, 3000, 0);
    s.m_arProfileJoints.Add(CGPoint(2000, 0, 0));
    s.m_arProfileJoints.Add(CGPoint(4000, 0, 0));
    s.vStoreComputedState();

    // Moves the corners, the support joints and the profile joints by the same amount. If one
    // group were left behind, its place within the section would change and the move would count
    // as a change.
    auto vMoveAll = [](CRInfillSection& t, double dx, double dy) {
        for (CGPoint* p : {&t.m_pntCorner1, &t.m_pntCorner2, &t.m_pntCorner3, &t.m_pntCorner4,
                           &t.m_pntStartJoint, &t.m_pntEndJoint})
            p->x += dx, p->y += dy;
        for (INT_PTR i = 0; i < t.m_arProfileJoints.GetSize(); ++i)
            t.m_arProfileJoints[i].x += dx, t.m_arProfileJoints[i].y += dy;
    };
    vMoveAll(s, 12345.0, -678.0);
    EXPECT_FALSE(s.bHasChanged()) << "a move of the whole section";

    // A difference of exactly 1 is still allowed. Nothing is stored before the next step, so its
    // 0.5 brings the total to 1.5 and passes the limit.
    s.vSetSpacing(s.dGetSpacing() + 1.0);
    EXPECT_FALSE(s.bHasChanged()) << "spacing by 1";
    s.vSetSpacing(s.dGetSpacing() + 0.5);
    EXPECT_TRUE(s.bHasChanged()) << "spacing by 1.5";
    s.vStoreComputedState();

    // Attic settings count only for a dormer section.
    s.vSetAtticJoistDir(1);
    EXPECT_FALSE(s.bHasChanged());
    s.m_bDormer = true;
    EXPECT_TRUE(s.bHasChanged());
    s.vStoreComputedState();

    s.m_arProfileJoints[1].x += 2.0;
    EXPECT_TRUE(s.bHasChanged()) << "a joint moved along";
    s.vStoreComputedState();
    // One far corner moves by 1.5 while the other stays, so the far side's length changes, unlike
    // in the move of the whole section above.
    s.m_pntCorner4.x += 1.5;
    EXPECT_TRUE(s.bHasChanged()) << "the far side longer";
}

// The first argument selects the value to compare over the list. An empty list counts as having
// the same value, and so does the selector 99.
TEST_F(InfillSectionTest, SameValueComparesSpacingsWithinHalfAMillimetre)
{
    CRInfillSection a, b;
    CPBaseAr<CRInfillSection*> aList;
    EXPECT_TRUE(bSameInfillValue(0, aList));
    aList.Add(&a);
    aList.Add(&b);
    a.vSetSpacing(600.0);
    b.vSetSpacing(600.4);
    EXPECT_TRUE(bSameInfillValue(0, aList));
    // The difference is now 0.6, just past the half millimetre; 0.4 above still counted as the
    // same.
    b.vSetSpacing(600.6);
    EXPECT_FALSE(bSameInfillValue(0, aList));
    // Only b gets level 0, so selector 4 finds a difference. Selector 7 still reports the same
    // value, which shows that each selector looks at its own value and not at the spacing or the
    // level.
    b.vSetBinderLevel(0);
    EXPECT_FALSE(bSameInfillValue(4, aList));
    EXPECT_TRUE(bSameInfillValue(7, aList));
    EXPECT_TRUE(bSameInfillValue(99, aList));
}

// The copy goes into the document's default section, which must not name any truss: the settings,
// corners and openings come over and the profile truss stays null. The copy also counts as
// unchanged afterwards.
TEST_F(InfillSectionTest, CopyTakesSettingsAndOutlineButNotTheLinks)
{
    CRTruss* pProfile = pAddTruss(CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    CRInfillSection source(pProfile, CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
    source.vSetSpacing(480.0);
    source.m_pntCorner4 = CGPoint(6000, 3000, 0);
    source.m_arCeilingOpenings.Add(CGPoint(1, 2, 3));
    CRInfillSection* pDefault = m_doc.pGetInfillSectionDefaults();
    ASSERT_NE(pDefault, nullptr);
    pDefault->vCopyFrom(source);
    EXPECT_EQ(pDefault->dGetSpacing(), 480.0);
    EXPECT_EQ(pDefault->m_pntCorner4.y, 3000.0);
    EXPECT_EQ(pDefault->m_arCeilingOpenings.GetSize(), 1);
    EXPECT_EQ(pDefault->m_pProfileTruss, nullptr);
    EXPECT_FALSE(pDefault->bHasChanged());
    // Copying a section onto itself must leave its point lists alone. Emptying the target first
    // would lose the one opening point, and appending would give two.
    pDefault->vCopyFrom(*pDefault);
    EXPECT_EQ(pDefault->m_arCeilingOpenings.GetSize(), 1);
}

// The sections have no list of their own in the document; they are gathered from the trusses. One
// section stands in the lists of several trusses, so gathering must drop the repeats or it would
// be stored more than once.
TEST_F(InfillSectionTest, DocumentStoresEachSectionOnceAndDeletingTheProfileTrussEndsIt)
{
    std::vector<BYTE> aEmpty = aStoreInDoc(m_doc, 589, [&](CArchive& ar) {
        vSerializeInfillSections(*m_doc.pGetTrussAr(), ar);
    });
    // Without sections the record is just the count, 4 bytes.
    EXPECT_EQ(aEmpty.size(), 4u);

    auto [pProfile, pSecond, pMember, pSection] = MakeTwoTrussSection();

    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(*m_doc.pGetTrussAr(), aSections);
    ASSERT_EQ(aSections.GetSize(), 1);

    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) {
        vSerializeInfillSections(*m_doc.pGetTrussAr(), ar);
    });
    int32_t nCount = 0;
    std::memcpy(&nCount, aBytes.data(), 4);
    EXPECT_EQ(nCount, 1);

    // Reading the list again links a second, equal section to the trusses.
    ASSERT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) {
        vSerializeInfillSections(*m_doc.pGetTrussAr(), ar);
    }));
    EXPECT_EQ(pSecond->m_arInfillSections.GetSize(), 2);

    // Taken out of the array before the delete, so that the document does not delete the same
    // truss again at the end. Index 0 is the profile truss, the first one added.
    m_doc.pGetTrussAr()->RemoveAt(0);
    delete pProfile;
    // Deleting the profile truss ends both sections, the original and the one read back, and each
    // leaves the lists of the other trusses as it goes.
    EXPECT_EQ(pSecond->m_arInfillSections.GetSize(), 0);
    EXPECT_EQ(pMember->m_arInfillSections.GetSize(), 0);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2) << "the members stay as ordinary trusses";
}

// A member's place comes from the trusses that bound its section, so a command on the profile
// truss takes the member along, while the member alone is left out of a move.
TEST_F(InfillSectionTest, MembersFollowTheirBoundingTrussesInSelectionsAndCommands)
{
    auto [pProfile, pSecond, pMember, pSection] = MakeTwoTrussSection();

    CRSelAr selection;
    selection.Add(pMember);
    selection.vFilterForCommand(32774);
    // The filter has emptied the selection itself, so the profile truss added next starts it
    // afresh.
    EXPECT_EQ(selection.GetSize(), 0) << "a member alone is not moved";

    selection.Add(pProfile);
    selection.vFilterForCommand(32774);
    ASSERT_EQ(selection.GetSize(), 2);
    // The filter has added the member behind the profile truss, although only the profile truss
    // was selected.
    EXPECT_EQ(selection.GetAt(1), pMember);

    EXPECT_FALSE(pMember->bCommandEnabled(32773)) << "delete on an undesigned member";
    EXPECT_TRUE(pProfile->bCommandEnabled(32773));
    EXPECT_TRUE(pProfile->bCommandEnabled(33018));
    EXPECT_FALSE(pProfile->bCommandEnabled(33021));
    // The design state of the member also decides what its bounding truss allows: command 33021 on
    // the profile truss becomes available, and the member itself can now be deleted.
    pMember->m_nDesignState = 2;
    EXPECT_TRUE(pProfile->bCommandEnabled(33021));
    EXPECT_TRUE(pMember->bCommandEnabled(32773));
    // The same type as the section's member, but in no section, so the type alone does not enable
    // the command.
    CRTruss* pLoose = pAddTruss(CGPoint(0, 9000, 0), CGPoint(600, 9000, 0), 5, 1);
    EXPECT_FALSE(pLoose->bCommandEnabled(33018)) << "no section to delete";
}
