// The one directional light of the 3D view and the material values of
// walls, roof surfaces and trusses, kept for the whole program in section
// "3D" of the application INI.
#pragma once

class CRLightSettings
{
public:
    CRLightSettings() = default;

    // A missing or empty key keeps the value the record has.
    void vLoad();
    void vSave() const;
    // Light 0 and the scene's ambient level, for the current GL context.
    void vSetLightDirection() const;
    void vSetLightColours() const;

    // Every value in one dialog, working on a copy taken over on OK. It does
    // not save; its callers decide.
    void vEdit();
    bool operator==(const CRLightSettings&) const = default;

    // The light's direction as OpenGL takes it: the compass angle reduced
    // into one turn either way, the last component 0 for a directional light.
    void vGetLightDirection(float afOut[4]) const;

    float m_fBackground = 0.32f;
    float m_fCompassAngle = 330.0f;
    float m_fLightHeight = 45.0f;
    // Ambient, diffuse, specular and a fourth value kept but not used.
    float m_afLight[4] = {0.7f, 0.9f, 0.0f, 0.0f};
    // Ambient, diffuse, specular and shininess of each kind.
    float m_afWall[4] = {0.7f, 0.7f, 0.0f, 0.0f};
    float m_afRoof[4] = {0.5f, 0.7f, 0.0f, 0.0f};
    float m_afTruss[4] = {0.75f, 0.7f, 0.0f, 0.0f};
};

// The program's record, read from the INI on first use.
CRLightSettings* pGetLightSettings();
// Front material from ambient, diffuse, specular and shininess.
void vSetMaterial(const float afMaterial[4]);
