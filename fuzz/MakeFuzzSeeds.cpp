// Writes the project reader's seeds with the program's own writer: small
// projects (an empty one, and a few walls, trusses and drawing objects, a
// group among them), each as the project, template and package reader
// reads them, and in the oldest format the program saves in. Run by hand; the output replaces fuzz/seeds/project/ when the
// file format changes:
//     build/default/make_fuzz_seeds fuzz/seeds/project
#include "fuzz/FuzzReaders.h"

#include "app/tests/ProjectBytes.h"

#include "app/KapDoc.h"
#include "drawing/RGroupObject.h"
#include "drawing/RHelpLine.h"
#include "drawing/RLine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
void vSmallHouse(CKapDoc& doc)
{
    vAddTwoWallsAndTrusses(doc);
    doc.pGetDrawingList(0)->AddTail(new CRLine(CGPoint(0, 0), CGPoint(1000, 500)));
    auto* pGroup = new CRGroupObject;
    pGroup->pGetMembers()->AddTail(new CRLine(CGPoint(0, 1000), CGPoint(500, 1500)));
    pGroup->pGetMembers()->AddTail(new CRLine(CGPoint(500, 1500), CGPoint(1000, 1000)));
    doc.pGetDrawingList(0)->AddTail(pGroup);
    doc.pGetHelpLineAr()->Add(new CRHelpLine(CGPoint(0, 3000), 0.0));
}

void vWriteSeed(const std::filesystem::path& folder, const char* pszName, BYTE bMode, const std::vector<BYTE>& aBody)
{
    std::ofstream out(folder / pszName, std::ios::binary | std::ios::trunc);
    out.put(char(bMode));
    out.write(reinterpret_cast<const char*>(aBody.data()), std::streamsize(aBody.size()));
    std::printf("%s: %zu bytes\n", pszName, aBody.size() + 1);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    kvfuzz::vPrepare();
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    CKapDoc empty;
    const std::vector<BYTE> aEmpty = aWrite(empty);
    CKapDoc house;
    vSmallHouse(house);
    const std::vector<BYTE> aHouse = aWrite(house);
    // Byte 0 chooses the reader, as fuzz/FuzzReaders.h says.
    vWriteSeed(folder, "empty-project", 0x00, aEmpty);
    vWriteSeed(folder, "small-house-project", 0x00, aHouse);
    vWriteSeed(folder, "small-house-as-template", 0x80, aHouse);
    vWriteSeed(folder, "small-house-in-package", 0x02, aHouse);
    // The oldest format the program saves in, smaller and read by the
    // reader's branches for old files.
    CKapDoc old;
    vSmallHouse(old);
    old.vUpdateSaveInVersion(22);
    vWriteSeed(folder, "small-house-oldest-format", 0x00, aWrite(old));
    old.DeleteContents();
    empty.DeleteContents();
    house.DeleteContents();
    return 0;
}
