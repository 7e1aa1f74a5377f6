// Openings of every kind go through a whole project file and come back as
// the kind they were, with their fields and in their order.
#include "runtime/tests/DriverTestSupport.h"

#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "walls/ROpening.h"

namespace {

// Writes a project with one opening of each kind to memory, reads it into a second document and
// checks type, order and a few fields. The fixture adds nothing to its base class. Unlike a test
// of a single record, this goes through the document's own Serialize, which has to create the
// right class for each stored opening.
class OpeningProjectTest : public RuntimeDriverTest
{
};

TEST_F(OpeningProjectTest, AProjectKeepsItsOpeningsOfEveryKindInOrder)
{
    CKapDoc written;
    auto* pRoof = new CROpening;
    pRoof->m_dWidth = 900.0;
    pRoof->vMakeOutline();
    auto* pFloor = new CRFloorOpening;
    pFloor->m_nStairTop = 2;
    pFloor->m_nPlacement = CROpening::PLACEMENT_SPACED;
    pFloor->vMakeOutline();
    auto* pDeck = new CRDeckingOpening(CGPoint(100.0, 0.0, 0.0), 0.0, 15.0);
    written.pGetOpeningAr()->Add(pRoof);
    written.pGetOpeningAr()->Add(pFloor);
    written.pGetOpeningAr()->Add(pDeck);
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        ar.m_pDocument = &written;
        written.Serialize(ar);
        // Closing flushes the archive's buffer, so the length taken below covers the whole
        // project.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)out.GetLength());
    out.SeekToBegin();
    out.Read(aBytes.data(), (UINT)aBytes.size());

    CKapDoc read;
    // The file reads straight from aBytes, which must outlive it.
    CMemFile in(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &read;
    read.Serialize(ar);
    ar.Close();
    // Checked after Close; ending at the file's length shows that no stored bytes were left
    // unread.
    EXPECT_EQ(in.GetPosition(), in.GetLength());
    CRObAr* pOpenings = read.pGetOpeningAr();
    ASSERT_EQ(pOpenings->GetSize(), 3);
    auto* pReadRoof = dynamic_cast<CROpening*>(pOpenings->GetAt(0));
    auto* pReadFloor = dynamic_cast<CRFloorOpening*>(pOpenings->GetAt(1));
    auto* pReadDeck = dynamic_cast<CRDeckingOpening*>(pOpenings->GetAt(2));
    ASSERT_NE(pReadRoof, nullptr);
    ASSERT_NE(pReadFloor, nullptr);
    ASSERT_NE(pReadDeck, nullptr);
    // The cast to CROpening would also succeed for a floor opening, so the kind is checked
    // separately.
    EXPECT_FALSE(pReadRoof->bIsFloorOpening());
    EXPECT_DOUBLE_EQ(pReadRoof->m_dWidth, 900.0);
    EXPECT_EQ(pReadFloor->m_nStairTop, 2);
    EXPECT_EQ(pReadFloor->m_nPlacement, CROpening::PLACEMENT_SPACED);
    EXPECT_TRUE(pReadFloor->m_bLoading);
    EXPECT_DOUBLE_EQ(pReadDeck->m_dPitch, 15.0);
    EXPECT_TRUE(pReadDeck->m_Outline[2].bEqual(pDeck->m_Outline[2]));
}

} // namespace
