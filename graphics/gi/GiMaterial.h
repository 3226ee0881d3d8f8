// Material colours and texture descriptions of the graphics interface.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "graphics/gi/GiRasterImage.h"
#include "graphics/gi/GiVariant.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

// A colour of a material: how it is given (method), a factor and the colour.
class OdGiMaterialColor {
public:
  enum Method { kInherit = 0, kOverride = 1 };

  // Method 0, factor 1.0 and the true colour black.
  OdGiMaterialColor() = default;
  explicit OdGiMaterialColor(const OdCmEntityColor& color) : m_method(kOverride), m_color(color) {}

  void setMethod(Method method) { m_method = method; }
  void setFactor(double factor) { m_factor = factor; }
  void setColor(const OdCmEntityColor& color) { m_color = color; }
  Method method() const { return Method(m_method); }
  double factor() const { return m_factor; }
  const OdCmEntityColor& color() const { return m_color; }

  // Equal methods, factors (==) and colour words.
  bool operator==(const OdGiMaterialColor& other) const {
    return m_method == other.m_method && m_factor == other.m_factor && m_color == other.m_color;
  }
  bool operator!=(const OdGiMaterialColor& other) const { return !(*this == other); }

private:
  OdInt32 m_method = kInherit;
  double m_factor = 1.0;
  OdCmEntityColor m_color;
};

class OdGiMaterialTexture;
typedef OdSmartPtr<OdGiMaterialTexture> OdGiMaterialTexturePtr;

// Base of every texture description.
class OdGiMaterialTexture : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiMaterialTexture);

  // True only for a texture of the same class with equal contents.
  virtual bool isEqualTextureTo(const OdGiMaterialTexture& other) const = 0;

  bool operator==(const OdGiMaterialTexture& other) const { return isEqualTextureTo(other); }
  bool operator!=(const OdGiMaterialTexture& other) const { return !isEqualTextureTo(other); }
};

// A texture made of an image.
class OdGiImageTexture : public OdGiMaterialTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiImageTexture);
};

// A texture made of an image file.
class OdGiImageFileTexture : public OdGiImageTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiImageFileTexture);

  virtual void setSourceFileName(const OdString& fileName);
  virtual const OdString& sourceFileName() const;

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdString m_sourceFileName;
};
typedef OdSmartPtr<OdGiImageFileTexture> OdGiImageFileTexturePtr;

// A texture made of a raster image held in memory.
class OdGiRasterImageTexture : public OdGiImageTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiRasterImageTexture);

  virtual void setRasterImage(const OdGiRasterImage* image);
  virtual const OdGiRasterImage* rasterImage() const;

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdGiRasterImagePtr m_pRasterImage;
};
typedef OdSmartPtr<OdGiRasterImageTexture> OdGiRasterImageTexturePtr;

// An image file texture that also holds the image loaded from the file.
class OdGiRasterImageFileTexture : public OdGiImageFileTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiRasterImageFileTexture);

  // Null drops the held raster-image texture; otherwise one is created (when
  // none is held) and the image is set on it.
  virtual void setRasterImage(const OdGiRasterImage* image);
  // The held texture's image, null when none.
  virtual const OdGiRasterImage* rasterImage() const;
  virtual void setRasterTexture(const OdGiRasterImageTexture* texture);
  virtual const OdGiRasterImageTexture* rasterTexture() const;

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdGiRasterImageTexturePtr m_pRasterTexture;
};

// A texture of a scene (a reference to it).
class OdGiSceneTexture : public OdGiMaterialTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiSceneTexture);

  OdInt32 sceneReference() const { return m_sceneReference; }
  void setSceneReference(OdInt32 reference) { m_sceneReference = reference; }

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdInt32 m_sceneReference = 0;
};

// A texture computed from parameters.
class OdGiProceduralTexture : public OdGiMaterialTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiProceduralTexture);

  enum Type { kWood = 0, kMarble = 1, kGeneric = 2 };
  virtual Type proceduralType() const = 0;
};

class OdGiWoodTexture : public OdGiProceduralTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiWoodTexture);

  Type proceduralType() const override { return kWood; }

  virtual void setFirstColor(const OdGiMaterialColor& color);
  virtual const OdGiMaterialColor& firstColor() const;
  virtual void setSecondColor(const OdGiMaterialColor& color);
  virtual const OdGiMaterialColor& secondColor() const;
  virtual void setWoodValue1(double value);
  virtual double woodValue1() const;
  virtual void setWoodValue2(double value);
  virtual double woodValue2() const;
  virtual void setWoodValue3(double value);
  virtual double woodValue3() const;

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdGiMaterialColor m_firstColor;
  OdGiMaterialColor m_secondColor;
  double m_value1 = 0.0;
  double m_value2 = 0.0;
  double m_value3 = 0.0;
};

class OdGiMarbleTexture : public OdGiProceduralTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiMarbleTexture);

  Type proceduralType() const override { return kMarble; }

  virtual void setFirstColor(const OdGiMaterialColor& color);
  virtual const OdGiMaterialColor& firstColor() const;
  virtual void setSecondColor(const OdGiMaterialColor& color);
  virtual const OdGiMaterialColor& secondColor() const;
  virtual void setMarbleValue1(double value);
  virtual double marbleValue1() const;
  virtual void setMarbleValue2(double value);
  virtual double marbleValue2() const;

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdGiMaterialColor m_firstColor;
  OdGiMaterialColor m_secondColor;
  double m_value1 = 0.0;
  double m_value2 = 0.0;
};

// A procedural texture described by a graphics-interface value.
class OdGiGenericTexture : public OdGiProceduralTexture {
public:
  DV_RX_DECLARE_CLASS(OdGiGenericTexture);

  Type proceduralType() const override { return kGeneric; }

  // Copies the definition into the held one, or holds a new copy of it.
  virtual void setDefinition(const OdGiVariant& definition);
  // A new copy of the held definition, or a new empty one when none is held.
  virtual void definition(OdGiVariantPtr& definition) const;
  // The held definition itself (null when none).
  virtual OdGiVariantPtr definitionObject() const;

  bool isEqualTextureTo(const OdGiMaterialTexture& other) const override;
  void copyContentsFrom(const OdRxObject* other) override;

protected:
  OdGiVariantPtr m_pDefinition;
};
