#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Object.h"
#include "game/common/Singleton.h"

namespace inkway {
class LineRenderer;
class EdgeCollider2D;
class Camera;
}  // namespace inkway

namespace inkway::game {

class PointCheck;

// Turns the pointer into one stroke traced by the tip, shown by a line and
// shaped by colliders on one body that is released into physics on lift.
class DrawController : public Singleton<DrawController> {
 public:
  const char* TypeName() const override { return "DrawController"; }
  // The edge radius of a released stroke, whatever the line width.
  static constexpr float kReleasedEdgeRadius = 0.25f;

 protected:
  Ref<LineRenderer> m_LineView;
  Ref<EdgeCollider2D> m_EdgeShape;
  Ref<Rigidbody2D> m_Body;
  Ref<Camera> m_Camera;
  std::vector<Vec2> m_Points;

 public:
  Ref<PointCheck> pointCheck;

 private:
  bool isDrag = false;
  bool isDrawing = false;
  bool beginFail = false;

 public:
  bool drawed = false;

 private:
  float pointsMinDistance = 0.1f;
  float circleColliderRadius = 0;
  // The line's width while drawing, kept while the released stroke shows
  // its edge's; 0 when nothing is kept.
  float drawnWidth = 0;

 public:
  int pointsCount = 0;
  Gradient lineColor;
  float linePointsMinDistance = 0.1f;
  float lineWidth = 0.1f;

  // The line, collider, body and camera of the stroke, handed over by the
  // scene builder.
  void SetLineView(LineRenderer* v);
  void SetEdgeShape(EdgeCollider2D* e);
  void SetBody(Rigidbody2D* b);
  void SetCamera(Camera* c);

  virtual LineRenderer* lineView() const;
  virtual EdgeCollider2D* edgeShape() const;
  virtual Rigidbody2D* body() const;
  virtual const std::vector<Vec2>& points() const { return m_Points; }

  void OnCreated() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void InitDrag();
  virtual void Reset();
  void AddPoint(Vec2 point);
  Vec2 GetLastPoint() const;
  void UsePhysics(bool usePhysics);
  void SetLineColor(const Gradient& gradient);
  void SetLineWidth(float width);
  void SetPointsMinDistance(float distance);
  void DisableCol();

  bool dragging() const { return isDrag; }
  // Where the pointer is on the world's plane.
  Vec2 pointerWorld() const { return MousePosition(); }
  bool drawing() const { return isDrawing; }

 protected:
  virtual void CreateDefaultLineView();
  virtual void CreateDefaultEdgeShape();
  virtual void CreateDefaultBody();

 private:
  void BeginDrag();
  void OnDrag();
  void EndDrag();
  void MoveFollowTarget(float speed);
  Vec2 VecTarget(float speed) const;
  Vec2 MousePosition() const;
  void AddCirleCollider(Vec2 point);
  MassData2D StrokeMass() const;
  bool Blocked() const;
  bool PressOnInterface() const;
  void AbandonPress();
};

}  // namespace inkway::game
