'use strict';
// Orders and the start data: an order stays unpaid until the payment notice,
// free items, items already held, the refusals, and the advertisement's
// display window.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

describe('orders and start data', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const session = () => demoSession(base);
  const item = (itemId, itemType = 3) => [{ itemId, itemType, itemCount: 1 }];
  const order = (payType, items = item(2027002)) => ({ contact: '13800138000', payType, items, platform: 2 });

  it('keeps an Alipay order unpaid until the payment notice, then refuses the item again', async () => {
    const headers = await session();
    const placed = await post('pay/data', order(1), headers);
    assert.equal(placed.respCode, '000');
    const orderSn = /out_trade_no="([^"]+)"/.exec(placed.data.aliPayData)[1];
    assert.match(placed.data.aliPayData, /total_fee="9\.90"&notify_url="http:\/\/127\.0\.0\.1:\d+\/qxapp_server\/pay\/notify"/);

    const before = await post('order/info', { orderSn }, headers);
    assert.equal(before.data.order.payStatus, 0);
    assert.equal(before.data.order.goodsName, '2027国考行测万人模考');

    const notice = { channel: 'alipay', out_trade_no: orderSn, trade_status: 'TRADE_SUCCESS' };
    assert.equal((await post('pay/notify', notice)).respCode, '000');
    const after = await post('order/info', { orderSn }, headers);
    assert.deepEqual([after.data.order.payStatus, after.data.order.status], [1, 1]);

    const again = await post('pay/data', order(2), headers);
    assert.deepEqual([again.respCode, again.respDesc, again.data], ['000', '[您已经购买过该商品]', undefined]);
  });

  it('pays a WeChat order by its prepay id', async () => {
    const headers = await session();
    const { wechatData } = (await post('pay/data', order(2, item(5101, 1)), headers)).data;
    assert.equal(wechatData.packageValue, 'Sign=WXPay');
    assert.equal(typeof wechatData.timestamp, 'number');
    await post('pay/notify', { channel: 'wechat', prepayid: wechatData.prepayid, result_code: 'SUCCESS' });
    const paid = await post('order/info', { orderSn: wechatData.orderSn }, headers);
    assert.equal(paid.data.order.payStatus, 1);
    assert.equal(paid.data.order.amount, '68.00');
  });

  it('gives free items through order/free once', async () => {
    const headers = await session();
    const free = await post('order/free', { items: item(2027001), platform: 2 }, headers);
    assert.deepEqual([free.data.order.payStatus, free.data.order.status, free.data.order.payType], [1, 1, 4]);
    const again = await post('order/free', { items: item(2027001), platform: 2 }, headers);
    assert.equal(again.respDesc, '[您已经购买过该商品]');
  });

  it('refuses what the product server refuses', async () => {
    const headers = await session();
    const refusals = [
      ['pay/data', order(1), {}, '1'],
      ['pay/data', order(1, item(999)), headers, '400'],
      ['pay/data', order(3), headers, '400'],
      ['pay/data', { ...order(1), contact: '12345' }, headers, '400'],
      ['pay/data', order(1, item(2027001)), headers, '400'],
      ['order/free', { items: item(2027002), platform: 2 }, headers, '400'],
      ['order/info', {}, headers, '400'],
      ['order/info', { orderSn: 'QX0' }, headers, '404'],
      ['pay/notify', { channel: 'alipay', out_trade_no: 'QX0', trade_status: 'TRADE_SUCCESS' }, {}, '404'],
      ['ad/info', { id: 'x' }, {}, '400'],
      ['ad/info', { id: 77 }, {}, '404'],
      ['system/startData', { id: 'x' }, {}, '400'],
      ['system/startData', { id: 77 }, {}, '404'],
    ];
    for (const [apiPath, params, given, code] of refusals) {
      assert.equal((await post(apiPath, params, given)).respCode, code, `${apiPath} ${JSON.stringify(params)}`);
    }
  });

  it('answers the start data with an advertisement shown today and no update for the current build', async () => {
    const data = (await post('system/startData', { platform: 2, versionNo: 28, channelNo: '1' })).data;
    const today = new Date(Date.now() + 8 * 3600 * 1000).toISOString().slice(0, 10);
    assert.ok(data.ad.startTime < `${today} 00:00:01` && data.ad.endTime > `${today} 23:59:58`);
    assert.equal(data.version, undefined);
    assert.equal((await post('system/startData', { versionNo: 27 })).data.version.versionName, '3.2.0');
    const picture = await fetch(data.ad.adImage);
    assert.equal(picture.headers.get('content-type'), 'image/png');
  });

  it('answers the start data carrying an id with that advertisement alone', async () => {
    const ad = (await post('system/startData', { id: 3 })).data;
    assert.equal(ad.id, 3);
    assert.equal(ad.title, '2027国考笔试冲刺密训班 限时八折');
    assert.equal(ad.ad, undefined);
    assert.equal(ad.maxNewsId, undefined);
  });
});
