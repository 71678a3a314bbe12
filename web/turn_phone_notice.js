// A phone held sideways shows the portrait game as a narrow column between bars; a short notice
// over it asks to turn the phone upright. A desktop window of any shape never shows it. The notice
// brings its own element and style, and lets every touch through to the game.
var toyshelfTurnPhone = (function () {
  // A phone: a touch screen whose shorter side is a phone's (tablets and desktops are wider).
  function isPhone(facts) { return facts.coarsePointer && Math.min(facts.screenWidth, facts.screenHeight) <= 540; }
  function shouldShow(facts) { return isPhone(facts) && facts.viewWidth > facts.viewHeight; }

  function facts() {
    return {
      coarsePointer: !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches),
      screenWidth: window.screen ? window.screen.width : window.innerWidth,
      screenHeight: window.screen ? window.screen.height : window.innerHeight,
      viewWidth: window.innerWidth,
      viewHeight: window.innerHeight
    };
  }

  function install() {
    var style = document.createElement('style');
    style.textContent =
      '#turn-phone { position: fixed; inset: 0; z-index: 10; display: none; align-items: center;' +
      ' justify-content: center; pointer-events: none; }' +
      '#turn-phone.shown { display: flex; }' +
      '#turn-phone .card { display: flex; align-items: center; gap: 14px; padding: 14px 20px;' +
      ' border-radius: 18px; background: rgba(255, 250, 244, 0.94); color: #3c3850;' +
      ' font: 600 17px/1.3 system-ui, sans-serif; box-shadow: 0 6px 24px rgba(0, 0, 0, 0.25); }' +
      '#turn-phone .phone { width: 18px; height: 30px; border: 3px solid #78c896; border-radius: 5px;' +
      ' animation: turn-phone-turn 2.4s ease-in-out infinite; }' +
      '@keyframes turn-phone-turn { 0%, 30% { transform: rotate(-90deg); } 60%, 100% { transform: rotate(0deg); } }';
    document.head.appendChild(style);
    var notice = document.createElement('div');
    notice.id = 'turn-phone';
    notice.setAttribute('role', 'status');
    notice.innerHTML = '<div class="card"><div class="phone"></div><div>Turn your phone upright to play</div></div>';
    document.body.appendChild(notice);
    function update() { notice.classList.toggle('shown', shouldShow(facts())); }
    update();
    window.addEventListener('resize', update);
    window.addEventListener('orientationchange', update);
  }

  if (typeof document !== 'undefined' && document.body) install();
  else if (typeof document !== 'undefined') document.addEventListener('DOMContentLoaded', install);
  return { shouldShow: shouldShow };
})();
if (typeof module !== 'undefined' && module.exports) module.exports = toyshelfTurnPhone;
