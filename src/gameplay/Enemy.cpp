/*
 * Keeps a copied opponent from driving the animations of its original.
 */
#include "gameplay/Enemy.h"

#include "gameplay/ClonedComponent.h"

namespace Beatclash::GamePlay {

void Enemy::OnCloned(const Platform::CloneMap& copies) { enemyAnim = ClonedComponent(enemyAnim, copies); }

}  // namespace Beatclash::GamePlay
