'use strict';
// Orders and their payment, with state:
//   - "pay/data" places an order for the session's user and answers the signed
//     data of the chosen way (payType 1 Alipay: a signed order text; 2 WeChat:
//     the pay request's fields). The order stays unpaid (payStatus 0) until the
//     payment platform's notice arrives;
//   - "pay/notify" is that notice (what the payment platform's server posts,
//     here the payment stand-ins of the application): {"channel": "alipay",
//     "out_trade_no", "trade_status": "TRADE_SUCCESS"} or {"channel":
//     "wechat", "prepayid", "result_code": "SUCCESS"}; the order becomes paid
//     and completed (payStatus 1, status 1);
//   - "order/free" gives a free item at once (payType 4, paid and completed);
//   - "order/info" {"orderSn"} answers the session user's order as
//     data.order.
// An item the user already holds is answered, as the product's server does,
// with a success code and the respDesc "[您已经购买过该商品]", without data.
//
// Refusals: 1 no session; 400 bad items, contact or way of payment, a paid
// item asked for free or a free one asked to be paid, a missing order
// number; 404 an unknown order (or another user's).
const crypto = require('node:crypto');

const ALREADY_BOUGHT = '[您已经购买过该商品]';
const PHONE = /^1[3-9]\d{9}$/;
const ALIPAY_PARTNER = '2088000000000001';
const WECHAT_PARTNER = '1900000001';
const CHINA_OFFSET_MS = 8 * 60 * 60 * 1000;

// Mock exams (itemType 3, the online mocks' sign-ups) and video courses (itemType 1); prices in yuan.
const GOODS = [
  ...require('../bank/online-mocks').goods(),
  { itemId: 5101, itemType: 1, name: '行测数量关系秒杀技巧（12课时）', price: 68 },
  { itemId: 5102, itemType: 1, name: '申论大作文高分写作（8课时）', price: 98 },
];

const REFUSALS = {
  session: { respCode: '1', respDesc: '请先登录' },
  items: { respCode: '400', respDesc: '商品不存在' },
  contact: { respCode: '400', respDesc: '请填写正确的手机号码' },
  payType: { respCode: '400', respDesc: '暂不支持该支付方式' },
  notFree: { respCode: '400', respDesc: '该商品需要付费购买' },
  free: { respCode: '400', respDesc: '免费商品请直接领取' },
  orderSn: { respCode: '400', respDesc: '订单号不能为空' },
  unknownOrder: { respCode: '404', respDesc: '订单不存在' },
};

function refuse(refusal) {
  return { body: { ...refusal } };
}

function ok(data, respDesc = '操作成功') {
  return { body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } };
}

function pad(number, width = 2) {
  return String(number).padStart(width, '0');
}

function chinaTime(ms) {
  const d = new Date(ms + CHINA_OFFSET_MS);
  return (
    `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ` +
    `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`
  );
}

function money(yuan) {
  return yuan.toFixed(2);
}

// The goods of the request's items, or nothing when one is unknown or the list is empty.
function goodsOf(items) {
  if (!Array.isArray(items) || items.length === 0) return undefined;
  const chosen = [];
  for (const item of items) {
    const good = GOODS.find((g) => g.itemId === Number(item?.itemId) && g.itemType === Number(item?.itemType));
    const count = Number(item?.itemCount ?? 1);
    if (!good || !Number.isInteger(count) || count < 1) return undefined;
    chosen.push({ ...good, count });
  }
  return chosen;
}

function holds(state, uid, goods) {
  return state.orders.some(
    (order) => order.uid === uid && order.payStatus === 1 && goods.some((g) => order.itemIds.includes(g.itemId)),
  );
}

function newOrder(ctx, uid, goods, payType, contact) {
  const now = ctx.server.now();
  ctx.state.sequence += 1;
  const stamp = chinaTime(now).replace(/\D/g, '');
  const order = {
    orderSn: `QX${stamp}${pad(ctx.state.sequence, 4)}`,
    uid,
    contact,
    payType,
    itemIds: goods.map((g) => g.itemId),
    goodsName: goods.map((g) => g.name).join('、'),
    amount: money(goods.reduce((sum, g) => sum + g.price * g.count, 0)),
    payStatus: 0,
    status: 0,
    createTime: chinaTime(now),
    payTime: '',
    prepayid: '',
  };
  ctx.state.orders.push(order);
  return order;
}

// What "order/info" and "order/free" show of an order.
function publicOrder(order) {
  const { uid, itemIds, prepayid, ...shown } = order;
  return shown;
}

function markPaid(ctx, order) {
  order.payStatus = 1;
  order.status = 1;
  order.payTime = chinaTime(ctx.server.now());
}

function notifyUrl(ctx) {
  const base = ctx.request.url.slice(0, ctx.request.url.indexOf('/qxapp_server/') + '/qxapp_server/'.length);
  return `http://${ctx.headers.host ?? '127.0.0.1'}${base}pay/notify`;
}

function signature(text) {
  return crypto.createHash('sha256').update(`sample-server-key\n${text}`).digest('base64');
}

function alipayData(ctx, order) {
  const fields = [
    ['partner', ALIPAY_PARTNER],
    ['seller_id', 'pay@quorexdurel.example'],
    ['out_trade_no', order.orderSn],
    ['subject', order.goodsName],
    ['body', `QuorexDurel 订单 ${order.orderSn}`],
    ['total_fee', order.amount],
    ['notify_url', notifyUrl(ctx)],
    ['service', 'mobile.securitypay.pay'],
    ['payment_type', '1'],
    ['_input_charset', 'utf-8'],
    ['it_b_pay', '30m'],
  ];
  const text = fields.map(([key, value]) => `${key}="${value}"`).join('&');
  return `${text}&sign="${encodeURIComponent(signature(text))}"&sign_type="RSA"`;
}

function wechatData(ctx, order) {
  order.prepayid = `wx${crypto.randomBytes(14).toString('hex')}`;
  const request = {
    partnerid: WECHAT_PARTNER,
    prepayid: order.prepayid,
    noncestr: crypto.randomBytes(16).toString('hex'),
    timestamp: Math.floor(ctx.server.now() / 1000),
    packageValue: 'Sign=WXPay',
  };
  const signed = Object.keys(request)
    .sort()
    .map((key) => `${key}=${request[key]}`)
    .join('&');
  return { ...request, sign: crypto.createHash('md5').update(signed).digest('hex').toUpperCase(), orderSn: order.orderSn };
}

function payData(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const params = ctx.params ?? {};
  const goods = goodsOf(params.items);
  if (!goods) return refuse(REFUSALS.items);
  const payType = Number(params.payType);
  if (payType !== 1 && payType !== 2) return refuse(REFUSALS.payType);
  const contact = String(params.contact ?? '');
  if (!PHONE.test(contact)) return refuse(REFUSALS.contact);
  if (goods.every((g) => g.price === 0)) return refuse(REFUSALS.free);
  if (holds(ctx.state, session.uid, goods)) return ok(undefined, ALREADY_BOUGHT);
  const order = newOrder(ctx, session.uid, goods, payType, contact);
  return ok(payType === 1 ? { aliPayData: alipayData(ctx, order) } : { wechatData: wechatData(ctx, order) });
}

function freeOrder(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const goods = goodsOf(ctx.params?.items);
  if (!goods) return refuse(REFUSALS.items);
  if (goods.some((g) => g.price > 0)) return refuse(REFUSALS.notFree);
  if (holds(ctx.state, session.uid, goods)) return ok({ respDesc: ALREADY_BOUGHT }, ALREADY_BOUGHT);
  const account = ctx.accounts.find((a) => String(a.userInfo?.userId) === String(session.uid));
  const order = newOrder(ctx, session.uid, goods, 4, String(account?.userInfo?.telphone ?? ''));
  markPaid(ctx, order);
  return ok({ order: publicOrder(order) });
}

function orderInfo(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const orderSn = String(ctx.params?.orderSn ?? '');
  if (orderSn === '') return refuse(REFUSALS.orderSn);
  const order = ctx.state.orders.find((o) => o.orderSn === orderSn && o.uid === session.uid);
  if (!order) return refuse(REFUSALS.unknownOrder);
  return ok({ order: publicOrder(order) });
}

function paymentNotice(ctx) {
  const params = ctx.params ?? {};
  let order;
  if (params.channel === 'alipay' && params.trade_status === 'TRADE_SUCCESS') {
    order = ctx.state.orders.find((o) => o.payType === 1 && o.orderSn === String(params.out_trade_no ?? ''));
  } else if (params.channel === 'wechat' && params.result_code === 'SUCCESS') {
    order = ctx.state.orders.find((o) => o.payType === 2 && o.prepayid !== '' && o.prepayid === params.prepayid);
  }
  if (!order) return refuse(REFUSALS.unknownOrder);
  if (order.payStatus !== 1) markPaid(ctx, order);
  ctx.server.log(`order ${order.orderSn} paid (${params.channel})`);
  return ok({ orderSn: order.orderSn });
}

const HANDLERS = {
  'pay/data': payData,
  'pay/notify': paymentNotice,
  'order/free': freeOrder,
  'order/info': orderInfo,
};

module.exports = {
  paths: Object.keys(HANDLERS),
  initialState: () => ({ orders: [], sequence: 0 }),
  handle(ctx) {
    return HANDLERS[ctx.path](ctx);
  },
};
