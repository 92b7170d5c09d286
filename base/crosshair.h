// TCrossHair: the settings of one crosshair over a chart (a horizontal
// line, a vertical line, both, a small cross with a box, or a box) at a
// world position of a layer. Drawing and dragging belong to the chart.
#pragma once

#include <cstdint>

#include "base/enums.h"
#include "base/owner_binding.h"
#include "platform/model/persistent.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TCrossHair : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TCrossHair)
  TCrossHair() = default;
  TCrossHair(const TCrossHair&) = delete;
  TCrossHair& operator=(const TCrossHair&) = delete;

  double PosX() const { return posX_; }
  void SetPosX(double v);
  double PosY() const { return posY_; }
  void SetPosY(double v);
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TCrossHMode Mode() const { return mode_; }
  void SetMode(TCrossHMode v);
  TPenStyle LineType() const { return lineType_; }
  void SetLineType(TPenStyle v);
  int32_t LineWid() const { return lineWid_; }
  void SetLineWid(int32_t v);
  // Limited into 1..16.
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t v);

  // The layer a chart gives this crosshair when it builds it; forms store
  // the layer only when it differs.
  int32_t HomeLayer() const { return homeLayer_; }
  void SetHomeLayer(int32_t v) { homeLayer_ = v; }

  TNotifyEvent OnChange;
  // A chart binds its own crosshairs: they then always report to it.
  void BindOwner(std::weak_ptr<void> Alive, std::function<void()> Changed) { owner_.Bind(std::move(Alive), std::move(Changed)); }

  // Copies every setting; an unbound target also takes the source's
  // OnChange handler. Fires nothing.
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

 private:
  void Changed();

  double posX_ = 0;
  double posY_ = 0;
  TColor color_ = clBlack;
  TCrossHMode mode_ = chOff;
  TPenStyle lineType_ = psSolid;
  int32_t lineWid_ = 0;
  int32_t layer_ = 0;
  int32_t homeLayer_ = 0;
  TOwnerBinding owner_;
};

}  // namespace zelk
