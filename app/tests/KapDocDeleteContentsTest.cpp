// Emptying a document deletes its wall types and forgets the current one,
// which pointed into them.
#include "app/KapDoc.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWallType.h"

namespace {

int g_nDeletedWallTypes = 0;

class CCountedWallType : public CRWallType
{
public:
    ~CCountedWallType() override { ++g_nDeletedWallTypes; }
};

class KapDocDeleteContentsTest : public RuntimeDrivesTest
{
};

TEST_F(KapDocDeleteContentsTest, WallTypesAreDeletedAndTheCurrentOneCleared)
{
    CKapDoc doc;
    CRWallType* pFirst = new CCountedWallType;
    doc.pGetWallTypeAr()->Add(pFirst);
    doc.pGetWallTypeAr()->Add(new CCountedWallType);
    doc.vSetCurrentWallType(pFirst);
    g_nDeletedWallTypes = 0;

    doc.DeleteContents();

    EXPECT_EQ(g_nDeletedWallTypes, 2);
    EXPECT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
    EXPECT_EQ(doc.pGetCurrentWallType(), nullptr);
}

} // namespace
