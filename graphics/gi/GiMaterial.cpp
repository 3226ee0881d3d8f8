#include "graphics/gi/GiMaterial.h"

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiMaterialTexture, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiImageTexture, OdGiMaterialTexture)
DV_RX_DEFINE_CLASS(OdGiImageFileTexture, OdGiImageTexture, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiRasterImageFileTexture, OdGiImageFileTexture, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiRasterImageTexture, OdGiImageTexture, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiProceduralTexture, OdGiMaterialTexture)
DV_RX_DEFINE_CLASS(OdGiGenericTexture, OdGiProceduralTexture, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiMarbleTexture, OdGiProceduralTexture, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiWoodTexture, OdGiProceduralTexture, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiSceneTexture, OdGiMaterialTexture, DV_RX_NEW_OBJECT)

namespace {
// The other object as the class T, asked by protocol; eNotApplicable when it
// is not one.
template <class T>
OdSmartPtr<T> sourceOfKind(const OdRxObject* other) {
  OdSmartPtr<T> source = T::cast(other);
  if (source.isNull()) throw OdError(eNotApplicable);
  return source;
}

// The other texture as the class T when it has the same class descriptor as
// the texture itself.
template <class T>
const T* sameClass(const T& self, const OdGiMaterialTexture& other) {
  if (self.isA() != other.isA()) return nullptr;
  return dynamic_cast<const T*>(&other);
}
}  // namespace

// --- image file texture ------------------------------------------------------

void OdGiImageFileTexture::setSourceFileName(const OdString& fileName) {
  m_sourceFileName = fileName;
}

const OdString& OdGiImageFileTexture::sourceFileName() const {
  return m_sourceFileName;
}

bool OdGiImageFileTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiImageFileTexture* texture = sameClass(*this, other);
  return texture && texture->sourceFileName() == sourceFileName();
}

void OdGiImageFileTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiImageFileTexture> source = sourceOfKind<OdGiImageFileTexture>(other);
  setSourceFileName(source->sourceFileName());
}

// --- raster image texture ----------------------------------------------------

void OdGiRasterImageTexture::setRasterImage(const OdGiRasterImage* image) {
  m_pRasterImage = image;
}

const OdGiRasterImage* OdGiRasterImageTexture::rasterImage() const {
  return m_pRasterImage.get();
}

bool OdGiRasterImageTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiRasterImageTexture* texture = sameClass(*this, other);
  return texture && texture->rasterImage() == rasterImage();
}

void OdGiRasterImageTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiRasterImageTexture> source = sourceOfKind<OdGiRasterImageTexture>(other);
  setRasterImage(source->rasterImage());
}

// --- raster image file texture -----------------------------------------------

void OdGiRasterImageFileTexture::setRasterImage(const OdGiRasterImage* image) {
  if (!image) {
    m_pRasterTexture.release();
    return;
  }
  if (m_pRasterTexture.isNull()) m_pRasterTexture = OdGiRasterImageTexture::createObject();
  m_pRasterTexture->setRasterImage(image);
}

const OdGiRasterImage* OdGiRasterImageFileTexture::rasterImage() const {
  return m_pRasterTexture.isNull() ? nullptr : m_pRasterTexture->rasterImage();
}

void OdGiRasterImageFileTexture::setRasterTexture(const OdGiRasterImageTexture* texture) {
  m_pRasterTexture = texture;
}

const OdGiRasterImageTexture* OdGiRasterImageFileTexture::rasterTexture() const {
  return m_pRasterTexture.get();
}

bool OdGiRasterImageFileTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiRasterImageFileTexture* texture = sameClass(*this, other);
  return texture && texture->rasterImage() == rasterImage() && texture->sourceFileName() == sourceFileName();
}

void OdGiRasterImageFileTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiRasterImageFileTexture> source = sourceOfKind<OdGiRasterImageFileTexture>(other);
  setRasterImage(source->rasterImage());
  setSourceFileName(source->sourceFileName());
}

// --- scene texture -----------------------------------------------------------

bool OdGiSceneTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiSceneTexture* texture = sameClass(*this, other);
  return texture && texture->m_sceneReference == m_sceneReference;
}

void OdGiSceneTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiSceneTexture> source = sourceOfKind<OdGiSceneTexture>(other);
  m_sceneReference = source->m_sceneReference;
}

// --- wood texture ------------------------------------------------------------

void OdGiWoodTexture::setFirstColor(const OdGiMaterialColor& color) {
  m_firstColor = color;
}

const OdGiMaterialColor& OdGiWoodTexture::firstColor() const {
  return m_firstColor;
}

void OdGiWoodTexture::setSecondColor(const OdGiMaterialColor& color) {
  m_secondColor = color;
}

const OdGiMaterialColor& OdGiWoodTexture::secondColor() const {
  return m_secondColor;
}

void OdGiWoodTexture::setWoodValue1(double value) {
  m_value1 = value;
}

double OdGiWoodTexture::woodValue1() const {
  return m_value1;
}

void OdGiWoodTexture::setWoodValue2(double value) {
  m_value2 = value;
}

double OdGiWoodTexture::woodValue2() const {
  return m_value2;
}

void OdGiWoodTexture::setWoodValue3(double value) {
  m_value3 = value;
}

double OdGiWoodTexture::woodValue3() const {
  return m_value3;
}

bool OdGiWoodTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiWoodTexture* texture = sameClass(*this, other);
  return texture && texture->firstColor() == firstColor() && texture->secondColor() == secondColor() &&
         texture->woodValue1() == woodValue1() && texture->woodValue2() == woodValue2() &&
         texture->woodValue3() == woodValue3();
}

void OdGiWoodTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiWoodTexture> source = sourceOfKind<OdGiWoodTexture>(other);
  setFirstColor(source->firstColor());
  setSecondColor(source->secondColor());
  setWoodValue1(source->woodValue1());
  setWoodValue2(source->woodValue2());
  setWoodValue3(source->woodValue3());
}

// --- marble texture ----------------------------------------------------------

void OdGiMarbleTexture::setFirstColor(const OdGiMaterialColor& color) {
  m_firstColor = color;
}

const OdGiMaterialColor& OdGiMarbleTexture::firstColor() const {
  return m_firstColor;
}

void OdGiMarbleTexture::setSecondColor(const OdGiMaterialColor& color) {
  m_secondColor = color;
}

const OdGiMaterialColor& OdGiMarbleTexture::secondColor() const {
  return m_secondColor;
}

void OdGiMarbleTexture::setMarbleValue1(double value) {
  m_value1 = value;
}

double OdGiMarbleTexture::marbleValue1() const {
  return m_value1;
}

void OdGiMarbleTexture::setMarbleValue2(double value) {
  m_value2 = value;
}

double OdGiMarbleTexture::marbleValue2() const {
  return m_value2;
}

bool OdGiMarbleTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiMarbleTexture* texture = sameClass(*this, other);
  return texture && texture->firstColor() == firstColor() && texture->secondColor() == secondColor() &&
         texture->marbleValue1() == marbleValue1() && texture->marbleValue2() == marbleValue2();
}

void OdGiMarbleTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiMarbleTexture> source = sourceOfKind<OdGiMarbleTexture>(other);
  setFirstColor(source->firstColor());
  setSecondColor(source->secondColor());
  setMarbleValue1(source->marbleValue1());
  setMarbleValue2(source->marbleValue2());
}

// --- generic texture ---------------------------------------------------------

void OdGiGenericTexture::setDefinition(const OdGiVariant& definition) {
  if (m_pDefinition.isNull())
    m_pDefinition = odGiVariantCreateCopy(&definition);
  else if (m_pDefinition.get() != &definition)
    *m_pDefinition = definition;
}

void OdGiGenericTexture::definition(OdGiVariantPtr& definition) const {
  if (!m_pDefinition.isNull())
    definition = odGiVariantCreateCopy(m_pDefinition.get());
  else
    definition = OdGiVariant::createObject();
}

OdGiVariantPtr OdGiGenericTexture::definitionObject() const {
  return m_pDefinition;
}

bool OdGiGenericTexture::isEqualTextureTo(const OdGiMaterialTexture& other) const {
  const OdGiGenericTexture* texture = sameClass(*this, other);
  if (!texture) return false;
  const OdGiVariant* mine = m_pDefinition.get();
  const OdGiVariant* theirs = texture->m_pDefinition.get();
  if (!mine || !theirs) return !mine && !theirs;
  return *mine == *theirs;
}

void OdGiGenericTexture::copyContentsFrom(const OdRxObject* other) {
  OdSmartPtr<OdGiGenericTexture> source = sourceOfKind<OdGiGenericTexture>(other);
  OdGiVariantPtr definition = source->definitionObject();
  if (definition.isNull())
    m_pDefinition.release();  // the copy has no definition either
  else
    setDefinition(*definition);
}
