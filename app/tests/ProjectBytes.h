// A document's project file as bytes, as the tests write and compare it.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

#include <vector>

inline std::vector<BYTE> aBytesOf(CMemFile& file)
{
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

inline std::vector<BYTE> aWrite(CKapDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    return aBytesOf(file);
}

// Reads project-file bytes into the document as opening a project does.
inline void vReadBytes(CKapDoc& doc, std::vector<BYTE>& aBytes)
{
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
}
