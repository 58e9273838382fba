#pragma once

namespace inkway {

// Lets object templates carry physics components. Every field is optional:
//   {"type": "Rigidbody2D", "bodyType": "Dynamic" | "Kinematic" | "Static",
//    "gravityScale": 1, "freezeRotation": false, "simulated": true, "drag": 0, "angularDrag": 0.05}
//   colliders: "isTrigger", "enabled", "offset": [x, y], "density", "friction", "bounciness", and
//   {"type": "BoxCollider2D", "size": [w, h]}     {"type": "CircleCollider2D", "radius": r}
//   {"type": "EdgeCollider2D", "points": [[x, y], ...], "edgeRadius": r}
//   {"type": "PolygonCollider2D", "points": [[x, y], ...]} or "paths": [[[x, y], ...], ...]
//   {"type": "WheelJoint2D", "connectedBody": "path", "anchor": [x, y], "connectedAnchor": [x, y],
//    "suspension": {"dampingRatio", "frequency", "angle"}, "motor": {"motorSpeed",
//    "maxMotorTorque"}, "useMotor": false, "enableCollision": false}
// A joint's connected body is found by path from the joint object's parent
// (a sibling, "wheels/front"), else from the joint object itself, when the
// joint wakes, so it may name objects built after it.
void RegisterPhysicsComponents();

}  // namespace inkway
