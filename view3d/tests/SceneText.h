// What a drawing writes to the 3D scene text, for tests that read it.
#pragma once

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "view3d/RSceneExport.h"

#include <cstdlib>
#include <string>

class CRRenderer;

// The scene file is open only while exporting; the drawing runs either way.
template <class Draw> std::string strSceneText(CRRenderer& renderer, bool bExporting, Draw draw)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (bExporting)
            vSceneSetArchive(&ar, &renderer);
        draw();
        vSceneClearArchive();
        ar.Close();
    }
    const ULONGLONG n = file.GetLength();
    BYTE* pBytes = file.Detach();
    const std::string str(reinterpret_cast<const char*>(pBytes), size_t(n));
    free(pBytes);
    return str;
}
